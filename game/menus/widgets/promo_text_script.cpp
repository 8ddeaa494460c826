/*
 * Swaps a caption on number keys and restarts a growing scale animation. A key press sets the
 * scale to one half, and each step then adds to it.
 */
#include "game/menus/widgets/promo_text_script.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/text.h"
#include "engine/ui/graphic.h"

namespace game {

void PromoTextScript::show(const char* caption) {
    // The object may carry either kind of text component; whichever exists gets the caption.
    if (auto* text = object().getComponent<eng::ui::Text>()) text->text = caption;
    if (auto* text = object().getComponent<eng::TextRenderer>()) text->text = caption;
    if (eng::Object* o = t.get()) o->transform().setLocalScale({0.5f, 0.5f, 1.0f});
}

void PromoTextScript::onFrame() {
    auto* input = engine().module<eng::Input>();
    if (!input) return;
    const eng::Key numbers[] = {eng::Key::Alpha1, eng::Key::Alpha2, eng::Key::Alpha3, eng::Key::Alpha4,
                                eng::Key::Alpha5, eng::Key::Alpha6, eng::Key::Alpha7, eng::Key::Alpha8};
    // One caption is enough however many of these keys go down together. Key 9 is checked
    // afterwards, so it wins in the same frame.
    for (eng::Key k : numbers) {
        if (input->keyDown(k)) {
            show("90 levels");
            break;
        }
    }
    if (input->keyDown(eng::Key::Alpha9)) show("A cat");
}

void PromoTextScript::onStep() {
    eng::Object* o = t.get();
    if (!o) return;
    eng::Vec3 s = o->transform().localScale();
    // With a speed of 0.01, 0.5 becomes 0.51 after one step; there is no upper limit.
    s.x += speed;
    s.y += speed;
    o->transform().setLocalScale(s);
}

void PromoTextScript::describe(eng::TypeBuilder<PromoTextScript>& b) {
    b.field("t", &PromoTextScript::t);
    b.field("speed", &PromoTextScript::speed);
}

}  // namespace game
