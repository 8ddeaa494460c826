/*
 * Lowers only y when it passes the cap; x, z and smaller heights stay untouched.
 */
#include "game/menus/widgets/level_list.h"

#include "engine/core/object.h"

namespace game {

void LevelList::onFrame() {
    eng::Transform& t = object().transform();
    eng::Vec3 p = t.position();
    if (p.y > kHighest) {
        p.y = kHighest;
        t.setPosition(p);
    }
}

}  // namespace game
