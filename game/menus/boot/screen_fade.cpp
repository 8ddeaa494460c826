/*
 * Drives the cover's alpha through one timed sequence and holds the ending that the logo also
 * uses. Creation makes the image black, start runs Fade, and Fade finishes by calling finishIntro.
 */
#include "game/menus/boot/screen_fade.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"

namespace game {

void finishIntro(eng::Engine& e, const eng::Component& caller) {
    if (e.activeSceneName() != names::kIntroScene) return;
    if (auto* image = findComponent<eng::ui::Image>(e, names::kFadeAway))
        image->color = eng::Color::black();
    else
        reportMissing(caller, names::kFadeAway);
    if (auto* text = findComponent<eng::ui::Text>(e, names::kIntroText))
        text->setEnabled(true);
    else
        reportMissing(caller, names::kIntroText);
    e.loadScene(std::string(names::kMainMenuScene));
}

void ScreenFade::onCreate() {
    if (auto* image = object().getComponent<eng::ui::Image>()) {
        image->setEnabled(true);
        image->color = eng::Color::black();
    }
}

void ScreenFade::onStart() { startSequence(Fade()); }

eng::Sequence ScreenFade::Fade() {
    auto* image = object().getComponent<eng::ui::Image>();
    // Without an image the sequence ends here and does not reach finishIntro.
    if (!image) {
        eng::log::error("ScreenFade on \"" + object().name() + "\": the object has no image.");
        co_return;
    }
    // At the default speed alpha falls from 1 to 0 in about 100 steps, so the break normally ends
    // this loop.
    for (int step = 0; step < 255; ++step) {
        if (image->color.a <= 0.0f) break;
        image->color.a -= fadeSpeed;
        co_await eng::WaitSeconds{0.01f};
    }
    co_await eng::WaitSeconds{3.0f};
    // No early exit: at 0.02 per step black is reached after about 50 steps, and the others hold
    // it for about 2 s.
    for (int step = 0; step < 255; ++step) {
        image->color.a += 2.0f * fadeSpeed;
        co_await eng::WaitSeconds{0.01f};
    }
    finishIntro(engine(), *this);
}

}  // namespace game
