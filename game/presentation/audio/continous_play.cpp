/*
 * Looks up the audio source once at start, then polls it each frame through the stored reference;
 * without a source it does nothing.
 */
#include "game/presentation/audio/continous_play.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace game {

void ContinousPlay::onStart() {
    a = object().getComponent<eng::AudioSource>();
    if (auto* src = a.get()) src->play();
}

void ContinousPlay::onFrame() {
    if (auto* src = a.get(); src && !src->isPlaying()) src->play();
}

void ContinousPlay::describe(eng::TypeBuilder<ContinousPlay>&) {}

}  // namespace game
