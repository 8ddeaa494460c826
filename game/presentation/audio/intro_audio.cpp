/*
 * Looks up the audio source on its own object at start and plays it, if there is one.
 */
#include "game/presentation/audio/intro_audio.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace game {

void IntroAudio::onStart() {
    if (auto* src = object().getComponent<eng::AudioSource>()) src->play();
}

void IntroAudio::describe(eng::TypeBuilder<IntroAudio>&) {}

}  // namespace game
