// Plays the sound of its object's audio source when the scene starts.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/physics/collision.h"

namespace game {

class IntroAudio final : public eng::Behaviour {
public:
    void onStart() override;
    static void describe(eng::TypeBuilder<IntroAudio>& t);
};

}  // namespace game
