// The set-up of a lava surface's emitter, run once on creation: centred on the surface, at the
// surface's height, one unit wide, with an emission rate that follows the surface's width (the
// parent's x scale). The behaviour then removes itself.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class LavaParticles final : public eng::Behaviour {
public:
    static constexpr float kSurfaceHeight = 0.104f;
    static constexpr float kWidthPerParticle = 2.2f;  // parent x scale per particle per second

    bool overrideYPosition = false;  // keep the local height the scene gives

    void onCreate() override;

    static void describe(eng::TypeBuilder<LavaParticles>& t);
};

}  // namespace game
