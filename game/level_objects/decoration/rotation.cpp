/*
 * Multiplies the local rotation by a small z turn each physics step; at -3 degrees a full turn
 * takes 120 steps.
 */
#include "game/level_objects/decoration/rotation.h"

#include "engine/core/object.h"

namespace game {

void Rotation::onStep() {
    transform().setLocalRotation(transform().localRotation() * eng::Quat::euler(0.0f, 0.0f, speed));
}

void Rotation::describe(eng::TypeBuilder<Rotation>& t) { t.field("speed", &Rotation::speed); }

}  // namespace game
