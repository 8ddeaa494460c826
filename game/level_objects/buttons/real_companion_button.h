// The second button class: the same button as PhysicalButton, with its own class-wide speed.
#pragma once

#include "game/level_objects/buttons/press_button.h"

namespace game {

class RealCompanionButton final : public PressButton<RealCompanionButton> {
public:
    static inline float animateSpeed = 0.01f;

    static void describe(eng::TypeBuilder<RealCompanionButton>& t) { describeButton(t); }
    static void resetClassWide() { animateSpeed = 0.01f; }
};

}  // namespace game
