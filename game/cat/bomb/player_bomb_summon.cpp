/*
 * Creates a bomb 1.5 units above the lead body, or above its own object when there is no lead
 * body, at z 0. An explosion that has begun to fade no longer blocks the next bomb; one still
 * growing makes the call do nothing.
 */
#include "game/cat/bomb/player_bomb_summon.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/cat/bomb/player_bomb_explosion.h"
#include "game/shared/names.h"

namespace game {

void PlayerBombSummon::Summon() {
    eng::Engine& e = engine();
    if (eng::Object* o = e.find(names::kPlayerBombExplosionClone))
        if (auto* explosion = o->getComponent<PlayerBombExplosion>(); explosion && !explosion->fading) return;
    if (playerBomb.empty()) {
        eng::log::error("PlayerBombSummon on \"" + object().name() + "\": no bomb template is set.");
        return;
    }
    eng::Object* lead = e.find(names::kLeadBody);
    const eng::Vec3 p = lead ? lead->transform().position() : transform().position();
    e.instantiate(playerBomb, eng::Vec3{p.x, p.y + yExtraHeight, 0.0f}, eng::Quat::identity());
}

}  // namespace game
