// The persistent music player on "Music(Clone)": each physics step it puts the active scene's
// track on its audio source and applies the music volume: one track per main level, the title
// track (silent) in "Main Menu", a track in "Level Select", and nothing in any other scene.
#pragma once

#include <array>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace game {

class MusicControl final : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> a;
    // The track of each main level, "w1L1" .. "w9L10" in scene files: index 10 * (w - 1) + (l - 1).
    std::array<eng::ClipRef, 90> levels;
    eng::ClipRef levelSelect;
    eng::ClipRef titleScreen;   // the menu's track
    float volume = 0.5f;        // music volume; not clamped here (the source clamps what it plays)

    // The field of a main level's track ("W3L7" -> w3L7); null for any other scene.
    eng::ClipRef* trackOf(std::string_view scene);

    void onStart() override;
    void onStep() override;

    static void describe(eng::TypeBuilder<MusicControl>& t);
};

}  // namespace game
