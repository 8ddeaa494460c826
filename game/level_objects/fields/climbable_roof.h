// The climbable roof: pushes the cat up against it, ends its liquid form and slows its drive, lets
// it climb while it touches, and lifts it on leaving, easing the drive back toward normal.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class UniversalControls;

class ClimbableRoof final : public eng::Behaviour {
public:
    static constexpr float slowedDownSpeed = 1.0f;
    static constexpr float kNormalSpeed = 2.0f;
    static constexpr float kEasing = 0.003f;

    bool lerpToNormalSpeed = false;
    eng::Ref<UniversalControls> uc;
    std::array<eng::Ref<eng::Object>, 9> liquid;
    std::array<eng::Ref<eng::RigidBody2D>, 9> liquidRB;

    eng::Sequence ApplyForceDelayed();

    void onStart() override;
    void onStep() override;
    void onDisable() override;
    void onContactBegin(const eng::Collision& c) override;
    void onContactStay(const eng::Collision& c) override;
    void onContactEnd(const eng::Collision& c) override;

    static void describe(eng::TypeBuilder<ClimbableRoof>& t);
};

}  // namespace game
