/*
 * Turns a contact with a player-tagged body into one point of damage through PlayerHealth::GetHit.
 * A hit that is survived clears `vulnerable`, so further contacts cost nothing until the hit
 * effect ends.
 */
#include "game/cat/health/force_player_hit.h"

#include "engine/core/engine.h"
#include "game/cat/health/player_health.h"
#include "game/shared/names.h"

namespace game {

void ForcePlayerHit::onStart() { playerIsHere = engine().find(names::kPlayer) != nullptr; }

void ForcePlayerHit::onContactBegin(const eng::Collision& c) {
    if (!playerIsHere) return;
    eng::Object* player = engine().find(names::kPlayer);
    PlayerHealth* health = player ? player->getComponent<PlayerHealth>() : nullptr;
    if (!health || !health->vulnerable) return;
    if (c.otherTag == tags::kPlayer) health->GetHit(1.0f);
}

}  // namespace game
