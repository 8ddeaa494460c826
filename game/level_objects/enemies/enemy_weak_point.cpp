/*
 * Resolves the enemy once at start, then hands the coroutine returned by that enemy's Death to
 * startSequence when a player-tagged object touches the collider.
 */
#include "game/level_objects/enemies/enemy_weak_point.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/level_objects/enemies/enemy.h"
#include "game/shared/names.h"

namespace game {

void EnemyWeakPoint::onStart() {
    if (enemyIsParent)
        enemy = object().parent();
    else if (!enemy)
        eng::log::error("Enemy GameObject not set.");
}

void EnemyWeakPoint::onContactBegin(const eng::Collision& c) {
    const eng::Object* other = c.otherObject.get();
    if (!other || !other->compareTag(tags::kPlayer)) return;
    eng::Object* target = enemy.get();
    // An enemy left unset is only logged at start; from then on a touch simply does nothing.
    if (!target) return;
    if (Enemy* e = target->getComponent<Enemy>()) startSequence(e->Death());
}

void EnemyWeakPoint::describe(eng::TypeBuilder<EnemyWeakPoint>& t) {
    t.field("enemy", &EnemyWeakPoint::enemy).field("enemyIsParent", &EnemyWeakPoint::enemyIsParent);
}

}  // namespace game
