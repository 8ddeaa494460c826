/*
 * Switches the object's audio source off and on again, then plays it; an object without a source
 * is left alone.
 */
#include "game/presentation/audio/play_audio_on_start.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace game {

void PlayAudioOnStart::onStart() {
    if (auto* src = object().getComponent<eng::AudioSource>()) {
        src->setEnabled(false);
        src->setEnabled(true);
        src->play();
    }
}

void PlayAudioOnStart::describe(eng::TypeBuilder<PlayAudioOnStart>&) {}

}  // namespace game
