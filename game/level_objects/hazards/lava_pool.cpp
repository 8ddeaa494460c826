/*
 * Turns each new contact into one unrotated splash object, made from a named template at z 0.
 */
#include "game/level_objects/hazards/lava_pool.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace game {

void LavaPool::onContactBegin(const eng::Collision& c) {
    // The position comes from the first contact point, so front() below needs a list that is not
    // empty.
    if (c.contacts.empty()) return;
    if (particles.empty()) {
        eng::log::error("LavaPool on \"" + object().name() + "\": no splash template is set.");
        return;
    }
    const eng::Vec2 p = c.contacts.front().point;
    engine().instantiate(particles, eng::Vec3{p.x, p.y, 0.0f}, eng::Quat::identity());
}

void LavaPool::describe(eng::TypeBuilder<LavaPool>& t) { t.field("particles", &LavaPool::particles); }

}  // namespace game
