/*
 * Filters trigger entries by the player tag and starts the object's own audio source, letting a
 * sound already playing run on.
 */
#include "game/level_objects/fields/speed_booster.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "game/shared/names.h"

namespace game {

void SpeedBooster::onTriggerBegin(eng::Collider& other) {
    if (!other.object().compareTag(tags::kPlayer)) return;
    if (auto* audio = object().getComponent<eng::AudioSource>(); audio && !audio->isPlaying()) audio->play();
}

}  // namespace game
