// The horizontal crusher: travels along world x at a fixed step, turning round at every contact.
// It is set straight at every step, so a knock never leaves it spinning.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class HorizontalFallingBlock final : public eng::Behaviour {
public:
    static constexpr float speed = 0.1f;  // travel per physics step

    bool falling = true;  // travelling toward -x

    void onStep() override;
    void onContactBegin(const eng::Collision& c) override;

    static void describe(eng::TypeBuilder<HorizontalFallingBlock>& t);
};

}  // namespace game
