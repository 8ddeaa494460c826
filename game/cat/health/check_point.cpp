/*
 * Refills the health of the object "Player" to 3 and sets a class-wide flag when a player-tagged
 * body enters; PlayerHealth::Death reads that flag to choose between respawn and reload.
 */
#include "game/cat/health/check_point.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "game/cat/health/player_health.h"
#include "game/shared/names.h"

namespace game {

void CheckPoint::onStart() { checkpointGet = false; }

// Each of the nine bodies that enters does it again.
void CheckPoint::onTriggerBegin(eng::Collider& other) {
    if (!other.object().compareTag(tags::kPlayer)) return;
    if (eng::Object* player = engine().find(names::kPlayer))
        if (auto* health = player->getComponent<PlayerHealth>()) health->health = 3.0f;
    checkpointGet = true;
    // A sound still playing is not restarted when further bodies enter.
    if (auto* source = object().getComponent<eng::AudioSource>(); source && !source->isPlaying()) source->play();
}

}  // namespace game
