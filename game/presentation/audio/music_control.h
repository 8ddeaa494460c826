// The persistent music player on "Music(Clone)". For now only what a level's pause and its exit
// to the menu use: the music volume and the menu's clip. The object carries the audio source that
// plays the music.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class MusicControl final : public eng::Behaviour {
public:
    float volume = 0.5f;        // music volume; not clamped here (the mixer clamps what it plays)
    eng::ClipRef titleScreen;   // the menu's clip

    static void describe(eng::TypeBuilder<MusicControl>& t);
};

}  // namespace game
