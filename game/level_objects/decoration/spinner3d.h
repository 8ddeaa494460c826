// Turns its object about its own x, y and z axes by fixed angles each physics step.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class Spinner3D final : public eng::Behaviour {
public:
    float speedX = 0.0f;  // degrees per physics step
    float speedY = 0.0f;
    float speedZ = 0.0f;

    void onStep() override;

    static void describe(eng::TypeBuilder<Spinner3D>& t);
};

}  // namespace game
