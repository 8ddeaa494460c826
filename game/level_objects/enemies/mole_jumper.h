// The mole: pops up out of the ground and drops back in, in an endless loop. Each mole keeps its
// own rest position, so moles at different heights do not share one.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace game {

class MoleJumper final : public eng::Behaviour {
public:
    static constexpr float jumpHeight = 0.25f;
    static constexpr float jumpSpeed = 0.4f;
    static constexpr float fallSpeed = 0.4f;
    static constexpr int kSteps = 30;  // steps of each rise and fall

    eng::Vec3 originalPosition;  // the rest position in local space, taken at start

    eng::Sequence Jump();
    void JumpAgain();

    void onStart() override;

    static void describe(eng::TypeBuilder<MoleJumper>& t);

private:
    bool onPhone() const;
    eng::Sequence Leg(float target, float rate);
};

}  // namespace game
