// The reset pack's music on "Level Pack 2 Audio": the first copy plays on through the pack's levels;
// later copies remove themselves, and it goes in "Main Menu" and "LP2 Credits".
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class LevelPack2Audio final : public eng::Behaviour {
public:
    eng::ClipRef set1;

    void onStart() override;
    void onStep() override;
    static void describe(eng::TypeBuilder<LevelPack2Audio>& t);
};

}  // namespace game
