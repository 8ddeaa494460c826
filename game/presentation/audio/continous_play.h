// Keeps its object's sound playing: started at the scene's start and again in any frame it is not playing.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/physics/collision.h"

namespace game {

class ContinousPlay final : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> a;

    void onStart() override;
    void onFrame() override;
    static void describe(eng::TypeBuilder<ContinousPlay>& t);
};

}  // namespace game
