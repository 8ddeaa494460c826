// The floor enemy: slides toward -x in its parent's space, sinks away at the end of its run,
// waits, jumps back to its start and rises again, forever.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class FloorEnemy final : public eng::Behaviour {
public:
    static constexpr int loopAmount = 500;            // rounds of each sink and rise loop
    static constexpr float movingLimitLocal = -0.14f; // local x at which a run ends
    static constexpr float upperLimitLocal = 0.2f;    // local height when raised
    static constexpr float lowerLimitLocal = 0.0f;    // local height when sunk
    static constexpr float ySpeed = 0.005f;           // height change per round
    // Local x lost per 1/65 s of frame time (or per physics step in step mode).
    static constexpr float kFrameRate = 65.0f;

    bool moving = false;
    eng::Vec3 startPosition;  // local position at the start of each run
    float speed = 0.001f;
    bool usePhysicsStep = false;

    eng::Sequence StartAgain();

    void onStart() override;
    void onFrame() override;
    void onStep() override;
    void onContactBegin(const eng::Collision& c) override;

    static void describe(eng::TypeBuilder<FloorEnemy>& t);

private:
    void run(float step);
    void setLocalY(float y);
};

}  // namespace game
