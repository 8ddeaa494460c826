// Sample: an object swinging along an axis around where it started.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class SinMove_Kivo final : public eng::Behaviour {
public:
    eng::Vec3 axis{0, 0, 1};
    float magnitude = 5.0f;
    float speed = 5.0f;
    eng::Vec3 origPos;
    void onStart() override;
    void onFrame() override;
    static void describe(eng::TypeBuilder<SinMove_Kivo>& t) {
        t.field("axis", &SinMove_Kivo::axis);
        t.field("magnitude", &SinMove_Kivo::magnitude);
        t.field("speed", &SinMove_Kivo::speed);
    }
};

}  // namespace game
