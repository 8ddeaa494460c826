/*
 * Swings a circle's scale between zero and kFullScale frame by frame, with `scaleDown` holding the
 * direction. A start delay keeps `loopAllowed` off until the Delay sequence ends.
 */
#include "game/level_objects/decoration/breathing_circle.h"

#include "engine/core/engine.h"

namespace game {

void BreathingCircle::onStart() {
    transform().setLocalScale({0.0f, 0.0f, 0.0f});
    if (startDelay > 0.0f) {
        loopAllowed = false;
        startSequence(Delay());
    }
}

eng::Sequence BreathingCircle::Delay() {
    co_await eng::WaitSeconds{startDelay};
    loopAllowed = true;
}

void BreathingCircle::onFrame() {
    if (!loopAllowed) return;
    const float s = speed * time().deltaTime();
    eng::Vec3 scale = transform().localScale();
    if (!scaleDown) {
        // The limit is tested before growing, so a long frame can overshoot: from 0.37, a 0.1 s
        // frame adds 0.035 and gives 0.405. The next frame then only flips the direction.
        if (scale.x >= kFullScale) {
            scaleDown = true;
            return;
        }
        scale.x += s;
        scale.y += s;
    } else {
        if (scale.x <= 0.0f) {
            scaleDown = false;
            return;
        }
        scale.x -= s;
        scale.y -= s;
        // Stops at zero, since a negative scale would mirror the circle and let it grow again.
        if (scale.x < 0.0f) {
            scale = {0.0f, 0.0f, 0.0f};
            scaleDown = false;
        }
    }
    transform().setLocalScale(scale);
}

void BreathingCircle::describe(eng::TypeBuilder<BreathingCircle>& t) {
    t.field("startDelay", &BreathingCircle::startDelay)
        .field("loopAllowed", &BreathingCircle::loopAllowed)
        .field("scaleDown", &BreathingCircle::scaleDown);
}

}  // namespace game
