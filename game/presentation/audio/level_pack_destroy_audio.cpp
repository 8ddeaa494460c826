/*
 * Starts the sound once, then polls its source each physics step and destroys the whole object,
 * not just this behaviour.
 */
#include "game/presentation/audio/level_pack_destroy_audio.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace game {

void LevelPackDestroyAudio::onStart() {
    if (auto* src = object().getComponent<eng::AudioSource>()) src->play();
}

void LevelPackDestroyAudio::onStep() {
    auto* src = object().getComponent<eng::AudioSource>();
    // A missing source counts as an ended sound, so such an object goes at its first step.
    if (!src || !src->isPlaying()) engine().destroy(object());
}

void LevelPackDestroyAudio::describe(eng::TypeBuilder<LevelPackDestroyAudio>&) {}

}  // namespace game
