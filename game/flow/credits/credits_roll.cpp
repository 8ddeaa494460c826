/*
 * Moves the element up by speed times frame time until the duration, if one is set, is used up.
 */
#include "game/flow/credits/credits_roll.h"

#include <algorithm>

namespace game {

void CreditsRoll::describe(eng::TypeBuilder<CreditsRoll>& t) {
    t.field("speed", &CreditsRoll::speed).field("duration", &CreditsRoll::duration);
}

void CreditsRoll::onFrame() {
    float dt = time().deltaTime();
    if (duration > 0.0f) {
        if (rolled >= duration) return;
        // Shortens the last frame: at 9.9 of 10 seconds, a frame of 0.25 counts as 0.1.
        dt = std::min(dt, duration - rolled);
    }
    rolled += dt;
    eng::Vec3 p = transform().localPosition();
    p.y += speed * dt;
    transform().setLocalPosition(p);
}

}  // namespace game
