// Turns its object about its own z axis at a rate in degrees per 1/60 s (per second once started),
// each frame or, with `envi`, each physics step.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class Spinner final : public eng::Behaviour {
public:
    static constexpr float kFramesPerSecond = 60.0f;

    float speed = 0.0f;
    bool envi = false;  // turn in physics steps instead of frames

    void onStart() override;
    void onFrame() override;
    void onStep() override;

    static void describe(eng::TypeBuilder<Spinner>& t);

private:
    void turn();
};

}  // namespace game
