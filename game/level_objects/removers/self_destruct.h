// Removes its own object a set time after start.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class SelfDestruct final : public eng::Behaviour {
public:
    float waitTime = 2.0f;  // seconds from start to removal

    eng::Sequence Countdown();

    void onStart() override;

    static void describe(eng::TypeBuilder<SelfDestruct>& t);
};

}  // namespace game
