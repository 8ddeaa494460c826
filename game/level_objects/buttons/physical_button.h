// The level's floor button.
#pragma once

#include "game/level_objects/buttons/press_button.h"

namespace game {

class PhysicalButton final : public PressButton<PhysicalButton> {
public:
    static inline float animateSpeed = 0.01f;  // movement per step of the press animation

    static void describe(eng::TypeBuilder<PhysicalButton>& t) { describeButton(t); }
    static void resetClassWide() { animateSpeed = 0.01f; }
};

}  // namespace game
