// A circle that breathes: it grows from nothing to 0.375, shrinks back, and repeats, after an
// optional start delay.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class BreathingCircle final : public eng::Behaviour {
public:
    static constexpr float kFullScale = 0.375f;
    static inline float speed = 0.35f;  // scale units per second, shared by all circles
    static void resetClassWide() { speed = 0.35f; }

    float startDelay = 0.0f;  // seconds before the first growth
    bool loopAllowed = true;
    bool scaleDown = false;

    void onStart() override;
    void onFrame() override;

    static void describe(eng::TypeBuilder<BreathingCircle>& t);

private:
    eng::Sequence Delay();
};

}  // namespace game
