// The jump and the climb of one of the cat's nine bodies. Both act on all nine bodies.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

class PlayerJump final : public eng::Behaviour {
public:
    bool climbing = false;        // the jump input is held
    bool climbAllowed = false;    // a wall or floor is beside the cat
    float lastSecThatJumped = 0.0f;  // game time of this component's last jump
    std::array<eng::Ref<eng::RigidBody2D>, 9> lRB;  // l0RB .. l8RB

    // Class-wide tunables, the same for every level of the run.
    static inline float jumpForce = 0.14f;
    static inline float climbForce = 0.01f;
    // Jumps closer together than this (game time) are refused.
    static constexpr float kJumpCooldown = 0.08f;

    // Starts the dispatcher's jump lock on this component, then, unless this component jumped
    // within the cool-down, gives each of the nine bodies an upward impulse.
    void Jump();

    void onStart() override;
    void onStep() override;  // climb

    static void describe(eng::TypeBuilder<PlayerJump>& t);
    static void resetClassWide();
};

}  // namespace game
