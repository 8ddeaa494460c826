#include "game/level_objects/hazards/jumping_spike.h"

#include "engine/core/object.h"

namespace game {

void JumpingSpike::onStart() {
    if (auto* rb = object().getComponent<eng::RigidBody2D>()) {
        rb->setConstraints(eng::Constraints2D::FreezePositionX | eng::Constraints2D::FreezeRotation);
        // Overlap events stop when both bodies sleep; the spike must keep seeing the ground.
        rb->setSleepingAllowed(false);
    }
}

void JumpingSpike::onTriggerStay(eng::Collider& other) {
    if (other.isTrigger()) return;
    if (auto* rb = object().getComponent<eng::RigidBody2D>()) rb->addImpulse({0.0f, jumpForce});
}

void JumpingSpike::describe(eng::TypeBuilder<JumpingSpike>& t) { t.field("jumpForce", &JumpingSpike::jumpForce); }

}  // namespace game
