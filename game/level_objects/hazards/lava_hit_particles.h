// The lava splash's sound: one of three clips, drawn at start with odds 3 : 2 : 4, played once.
// The behaviour then removes itself; the splash's template decides when the splash goes.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace eng {
class Random;
}

namespace game {

class LavaHitParticles final : public eng::Behaviour {
public:
    eng::ClipRef s1, s2, s3;

    // The clip two draws from `random` choose.
    eng::ClipRef pickClip(eng::Random& random) const;

    void onStart() override;

    static void describe(eng::TypeBuilder<LavaHitParticles>& t);
};

}  // namespace game
