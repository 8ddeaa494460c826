#include "game/level_objects/hazards/falling_block.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game {

void FallingBlock::onStart() { rb = object().getComponent<eng::RigidBody2D>(); }

void FallingBlock::onStep() {
    if (falling) return;
    eng::Vec3 p = transform().position();
    p.y += speed;
    transform().setPosition(p);
}

void FallingBlock::onContactBegin(const eng::Collision&) {
    falling = !falling;
    eng::RigidBody2D* body = rb.get();
    if (!body) return;
    // Rising, the block is held on every axis and moved by code; falling, only gravity moves it.
    body->setConstraints(falling ? eng::Constraints2D::FreezePositionX | eng::Constraints2D::FreezeRotation
                                 : eng::Constraints2D::FreezeAll);
}

void FallingBlock::describe(eng::TypeBuilder<FallingBlock>& t) { t.field("falling", &FallingBlock::falling); }

}  // namespace game
