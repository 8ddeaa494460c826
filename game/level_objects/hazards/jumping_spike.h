// The hopping spike: pushed upward at every physics step while its trigger touches solid ground,
// so it hops for as long as it lands on something.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class JumpingSpike final : public eng::Behaviour {
public:
    float jumpForce = 5.0f;

    void onStart() override;
    void onTriggerStay(eng::Collider& other) override;

    static void describe(eng::TypeBuilder<JumpingSpike>& t);
};

}  // namespace game
