// A one-shot sound object: plays at the scene's start and removes its object at the first physics
// step after the sound has ended.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/physics/collision.h"

namespace game {

class LevelPackDestroyAudio final : public eng::Behaviour {
public:
    void onStart() override;
    void onStep() override;
    static void describe(eng::TypeBuilder<LevelPackDestroyAudio>& t);
};

}  // namespace game
