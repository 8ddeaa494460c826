// Sample: an object turning about its own axes every physics step.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class Rotate_Kivo final : public eng::Behaviour {
public:
    float speed = 100.0f;
    eng::Vec3 Axis{0, 0, 1};
    void onStep() override;
    static void describe(eng::TypeBuilder<Rotate_Kivo>& t) {
        t.field("speed", &Rotate_Kivo::speed);
        t.field("Axis", &Rotate_Kivo::Axis);
    }
};

}  // namespace game
