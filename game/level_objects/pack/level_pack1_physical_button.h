// The companion pack's push button: pressed once by the hero block, it sinks with a burst, then
// removes (or puts out) one object and brings another back into the level.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class LevelPack1PhysicalButton final : public eng::Behaviour {
public:
    static constexpr float animateSpeed = 0.1f;  // distance of one press-movement step
    static constexpr int kAnimateSteps = 10;
    static constexpr float kAnimateWait = 0.01f;
    static constexpr eng::Vec3 kParkedPosition{1000.0f, 1000.0f, 0.0f};

    bool buttonPressed = false;
    bool animate = false;  // a press is pending for the next physics step
    bool animateDown = true;
    bool animateUp = false;
    bool animateLeft = false;
    bool animateRight = false;
    std::string buttonParticles;  // template of the burst
    bool destroy = false;
    eng::Ref<eng::Object> destroyableObject;
    bool teleport = false;
    eng::Ref<eng::Object> teleportObject;
    eng::Vec3 teleportPosition;  // where teleportObject stood at start

    eng::Sequence Animate();
    void ButtonFunction();

    void onStart() override;
    void onStep() override;
    void onContactBegin(const eng::Collision& c) override;

    static void describe(eng::TypeBuilder<LevelPack1PhysicalButton>& t);
};

}  // namespace game
