// The timed flame: lit for 2.5 s and harmful from 1.5 s to 3.5 s of each 4.5 s cycle. The loop
// only sets the emitter's start size, so an emitter stopped from outside stays stopped while the
// harmful collider goes on cycling.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class Fire final : public eng::Behaviour {
public:
    static constexpr float waitAmount = 1.0f;
    static constexpr float kIgniteTime = 1.5f;  // from the flames' start to the collider's

    float startDelay = 0.0f;  // seconds before the first cycle

    eng::Sequence StartLoop();
    eng::Sequence Loop();
    void LoopAgain();

    void onStart() override;

    static void describe(eng::TypeBuilder<Fire>& t);

private:
    void setHarmful(bool on);
    void setFlameSize(float size);
};

}  // namespace game
