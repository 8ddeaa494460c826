// The companion pack's music on "Level Pack 1 Audio": the first copy a pack level brings plays the
// band track of that level (levels 1-10, 11-20, 21-30) and lives on across the pack's levels; later
// copies remove themselves. It goes when "Title Screen" is active.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class LevelPackAudio final : public eng::Behaviour {
public:
    eng::ClipRef set1, set2, set3;

    void onStart() override;
    void onStep() override;
    static void describe(eng::TypeBuilder<LevelPackAudio>& t);
};

}  // namespace game
