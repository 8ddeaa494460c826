// The vertical crusher: falls under gravity until it touches something, then rises at a fixed
// step until it touches something, forever. The other party does not matter.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class FallingBlock final : public eng::Behaviour {
public:
    static constexpr float speed = 0.2f;  // rise per physics step

    bool falling = true;
    eng::Ref<eng::RigidBody2D> rb;

    void onStart() override;
    void onStep() override;
    void onContactBegin(const eng::Collision& c) override;

    static void describe(eng::TypeBuilder<FallingBlock>& t);
};

}  // namespace game
