/*
 * Gives the object's rigid body, if it has one, a single push at start. Crawl is a separate loop
 * for the moving lava wall.
 */
#include "game/level_objects/decoration/simple_animation.h"

#include "engine/core/object.h"
#include "engine/physics/physics2d.h"
#include "game/shared/names.h"

namespace game {

void SimpleAnimation::onStart() {
    if (auto* rb = object().getComponent<eng::RigidBody2D>()) rb->addForce({kPush, 0.0f});
}

eng::Sequence SimpleAnimation::Crawl() {
    while (iHateMyLife) {
        // The name is tested on each pass, so on another object the loop idles until the flag is
        // cleared.
        if (object().name() == names::kMovingLavaWall) transform().translate({kCrawlStep, 0.0f, 0.0f});
        co_await eng::WaitSeconds{0.001f};
    }
}

void SimpleAnimation::describe(eng::TypeBuilder<SimpleAnimation>& t) {
    t.field("iHateMyLife", &SimpleAnimation::iHateMyLife);
}

}  // namespace game
