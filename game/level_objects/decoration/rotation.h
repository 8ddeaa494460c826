// Turns its object about its own z axis by a fixed angle each physics step.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class Rotation final : public eng::Behaviour {
public:
    float speed = -3.0f;  // degrees per physics step

    void onStep() override;

    static void describe(eng::TypeBuilder<Rotation>& t);
};

}  // namespace game
