// How far the level camera may follow its target, per level: one rule for x and one for y,
// looked up by the exact scene name.
#pragma once

#include <string_view>

namespace game {

struct AxisRule {
    // Bounds: lo..hi (x only). Floor: lo, no upper limit (y only). Fixed: always lo.
    enum class Kind { Free, Bounds, Floor, Fixed };
    Kind kind = Kind::Free;
    float lo = 0.0f;
    float hi = 0.0f;

    // The new coordinate for a camera at `camera` following a target at `target`.
    float follow(float camera, float target, float lerp) const;
};

struct CameraLimits {
    char row;  // the table row's label, for tests and log lines
    AxisRule x;
    AxisRule y;
};

// The limits of a level, or null for any scene the camera does not follow in.
const CameraLimits* cameraLimitsFor(std::string_view scene);

}  // namespace game
