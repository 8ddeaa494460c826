/*
 * Turns an enemy round when this trigger meets a wall, floor or spike. onStart settles which enemy
 * that is, the parent or the one already set, and onTriggerStay passes the turn on to its
 * SwitchDirection.
 */
#include "game/level_objects/enemies/enemy_switch.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/level_objects/enemies/enemy.h"
#include "game/shared/names.h"

namespace game {

void EnemySwitch::onStart() {
    if (enemyIsParent)
        enemy = object().parent();
    else if (!enemy)
        eng::log::error(enemyTypeNotValid);
}

void EnemySwitch::onTriggerStay(eng::Collider& other) {
    eng::Object& o = other.object();
    // Stay calls repeat while the overlap lasts, so only a change of object counts. The object is
    // remembered before its tag is tested, so meeting an unrelated one lets the same wall act
    // again.
    if (lastCollision.get() == &o) return;
    lastCollision = &o;
    if (!o.compareTag(tags::kWall) && !o.compareTag(tags::kFloor) && !o.compareTag(tags::kSpike)) return;
    if (!basic) {
        eng::log::error(enemyTypeNotValid);
        return;
    }
    if (eng::Object* target = enemy.get())
        if (Enemy* e = target->getComponent<Enemy>()) e->SwitchDirection();
}

void EnemySwitch::describe(eng::TypeBuilder<EnemySwitch>& t) {
    t.field("enemy", &EnemySwitch::enemy)
        .field("enemyIsParent", &EnemySwitch::enemyIsParent)
        .field("basic", &EnemySwitch::basic)
        .field("lastCollision", &EnemySwitch::lastCollision);
}

}  // namespace game
