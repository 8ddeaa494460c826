/*
 * Finds the blob camera at start, waits for a body with the player tag, then changes the camera's
 * colour from a sequence.
 */
#include "game/presentation/camera/background_color_changer.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "game/shared/names.h"

namespace game {

void BackgroundColorChanger::onStart() {
    if (eng::Object* mc = engine().find(names::kMetaballCamera)) metaballCamera = mc->getComponent<eng::Camera>();
}

void BackgroundColorChanger::onTriggerBegin(eng::Collider& other) {
    if (changed || other.object().tag() != tags::kPlayer) return;
    // Set before the sequence starts and never cleared here, so further bodies cannot start a
    // second ramp.
    changed = true;
    startSequence(ChangeBackground());
}

eng::Sequence BackgroundColorChanger::ChangeBackground() {
    // A red of 0.1 ends near 0.4 after 300 waits of 0.01 s. Passes without a camera still count
    // and are not made up later.
    for (int i = 0; i < 300; ++i) {
        // The blob camera may be switched off or removed by the settings meanwhile.
        if (eng::Camera* cam = metaballCamera.get()) {
            eng::Color c = cam->backgroundColor;
            c.r += 0.001f;
            cam->backgroundColor = c;
        }
        co_await eng::WaitSeconds{0.01f};
    }
}

void BackgroundColorChanger::describe(eng::TypeBuilder<BackgroundColorChanger>&) {}

}  // namespace game
