/*
 * Moves the block by writing its position directly at each step; one flag gives the sign of the x
 * step, and each new contact flips it, whatever was touched.
 */
#include "game/level_objects/hazards/horizontal_falling_block.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game {

void HorizontalFallingBlock::onStep() {
    transform().setRotation(eng::Quat::identity());
    eng::Vec3 p = transform().position();
    p.x += falling ? -speed : speed;
    transform().setPosition(p);
}

void HorizontalFallingBlock::onContactBegin(const eng::Collision&) { falling = !falling; }

void HorizontalFallingBlock::describe(eng::TypeBuilder<HorizontalFallingBlock>& t) {
    t.field("falling", &HorizontalFallingBlock::falling);
}

}  // namespace game
