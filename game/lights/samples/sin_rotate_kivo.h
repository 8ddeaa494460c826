// Sample: an object rocking about an axis.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

// Holds the settings for a sine-driven rotation: magnitude scales the peak angles along axis, and
// speed is in radians per second, so 5 repeats about every 1.26 seconds.
class SinRotate_Kivo final : public eng::Behaviour {
public:
    eng::Vec3 axis{0, 0, 1};
    float magnitude = 5.0f;
    float speed = 5.0f;
    void onFrame() override;
    static void describe(eng::TypeBuilder<SinRotate_Kivo>& t) {
        t.field("axis", &SinRotate_Kivo::axis);
        t.field("magnitude", &SinRotate_Kivo::magnitude);
        t.field("speed", &SinRotate_Kivo::speed);
    }
};

}  // namespace game
