/*
 * Scales the speed once at start, then turns the object from either onFrame or onStep, as `envi`
 * selects.
 */
#include "game/level_objects/decoration/spinner.h"

#include "engine/core/engine.h"

namespace game {

// A set speed of 2 becomes 120 degrees per second; values written later must already be per
// second.
void Spinner::onStart() { speed *= kFramesPerSecond; }

void Spinner::turn() {
    const float angle = speed * time().deltaTime();
    transform().setLocalRotation(transform().localRotation() * eng::Quat::euler(0.0f, 0.0f, angle));
}

void Spinner::onFrame() {
    if (!envi) turn();
}

void Spinner::onStep() {
    if (envi) turn();
}

void Spinner::describe(eng::TypeBuilder<Spinner>& t) { t.field("speed", &Spinner::speed).field("envi", &Spinner::envi); }

}  // namespace game
