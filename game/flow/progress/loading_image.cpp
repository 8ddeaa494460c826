/*
 * Fades the loading cover by changing its image's alpha each frame. `onStart` makes it opaque and
 * starts `FadeThenHide`, which only sets `fadeAway`, waits and shrinks the object; `onFrame` does
 * the fading according to the two flags.
 */
#include "game/flow/progress/loading_image.h"

#include "engine/core/log.h"
#include "game/shared/scene_names.h"

namespace game {

void LoadingImage::describe(eng::TypeBuilder<LoadingImage>& t) {
    t.field("fadeAway", &LoadingImage::fadeAway).field("deathFade", &LoadingImage::deathFade).field("speed", &LoadingImage::speed);
}

void LoadingImage::onStart() {
    fadeAway = false;
    deathFade = false;
    image = object().getComponent<eng::ui::Image>();
    if (!image) {
        eng::log::error("\"" + object().name() + "\" has no UI image; the loading cover cannot fade.");
        return;
    }
    image->color.a = 1.0f;  // opaque in the colour the scene gave it
    startSequence(FadeThenHide());
}

eng::Sequence LoadingImage::FadeThenHide() {
    fadeAway = true;
    co_await eng::WaitSeconds{2.0f};
    // At the default speed alpha falls by 0.6 a second, so it passes 0 after about 1.7 s, before
    // the cover shrinks.
    transform().setLocalScale({0.0f, 0.0f, 0.0f});
    fadeAway = false;
}

void LoadingImage::onFrame() {
    eng::ui::Image* img = image.get();
    if (!img) return;
    const float dt = time().deltaTime();
    // The alpha is left unclamped; drawing clamps it.
    if (fadeAway) img->color.a += speed * -60.0f * dt;
    if (deathFade) {
        fadeAway = false;
        img->color.a += speed * 7.0f * 60.0f * dt;
    }
}

void LoadingImageParent::onStart() {
    auto level = scenes::levelOf(engine().activeSceneName());
    // Levels above 10 and other tracks keep their sprite.
    if (!level || level->track != scenes::Track::Companion || level->number > 10) return;
    if (auto* img = object().getComponentInChildren<eng::ui::Image>()) img->sprite.clear();
}

}  // namespace game
