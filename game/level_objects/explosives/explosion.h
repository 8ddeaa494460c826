// What a level bomb leaves behind: a circle that grows to a fixed size, then stops hurting, stops
// emitting, fades and removes itself 3 s later.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class Explosion final : public eng::Behaviour {
public:
    static constexpr float growthSpeed = 0.1f;  // local scale added per physics step and axis
    static constexpr float fadeSpeed = 0.01f;   // alpha lost per physics step while fading
    static constexpr float kFullSize = 6.0f;    // local x scale at which growth ends
    static constexpr float kLingerTime = 3.0f;

    bool fading = false;

    void onStep() override;

    static void describe(eng::TypeBuilder<Explosion>& t);

private:
    eng::Sequence EndExplosion();
    bool ending_ = false;
};

}  // namespace game
