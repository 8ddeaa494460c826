/*
 * Holds a table from scene names to camera rules and the arithmetic that applies one rule to one
 * coordinate. FollowPlayer looks its level up once at start, keeps the pointer, and calls follow()
 * for x and then y on each physics step.
 */
#include "game/presentation/camera/camera_limits.h"

#include <vector>

namespace game {

namespace {

using K = AxisRule::Kind;

// These helpers fill AxisRule in its field order: kind, lo, hi. Floor and fixed rules leave hi at
// 0, which follow() does not read for them.
constexpr AxisRule bounds(float lo, float hi) { return {K::Bounds, lo, hi}; }
constexpr AxisRule floorAt(float lo) { return {K::Floor, lo, 0.0f}; }
constexpr AxisRule fixedAt(float v) { return {K::Fixed, v, 0.0f}; }
constexpr AxisRule kFree{};

// One set of limits shared by several scenes. A name belongs in one row only, since the search
// takes the first match.
struct Row {
    CameraLimits limits;
    std::vector<std::string_view> scenes;
};

// Written out name by name on purpose: the tenth levels alone fall into three different rows.
const Row kRows[] = {
    {{'A', bounds(-20, 96), floorAt(0)}, {"W1L1"}},
    {{'B', bounds(-20, 96), floorAt(-3)},
     {"W1L2", "W1L3", "W1L4", "W1L5", "W1L6", "W1L9", "W2L1", "W2L2", "W2L3", "W2L4", "W2L5", "W2L7",
      "W2L8", "W2L9", "W3L1", "W3L2", "W3L3", "W3L4", "W3L5", "W3L6", "W3L7", "W3L8", "W3L9", "W4L1",
      "W4L2", "W4L3", "W4L4", "W4L5", "W4L6", "W4L7", "W4L8", "W4L9", "W5L1", "W5L2", "W5L3"}},
    {{'C', bounds(-20, 540), fixedAt(1)}, {"W1L7"}},
    {{'D', fixedAt(-1.1f), floorAt(-20)}, {"W1L8", "W5L8"}},
    {{'E', bounds(-16.5f, 55.5f), floorAt(25.4f)}, {"W1L10", "W2L10", "W3L10", "W4L10", "W5L10", "W6L10"}},
    {{'F', bounds(-20, 110), floorAt(-10)}, {"W2L6"}},
    {{'G', bounds(-20, 280), floorAt(-3)},
     {"W5L4", "W5L5", "W5L6", "W5L7", "W5L9", "W6L1", "W6L2", "W6L4", "W6L5", "W6L6", "W6L7", "W6L8", "W6L9"}},
    {{'H', kFree, kFree},
     {"W6L3", "LP2L1", "LP2L2", "LP2L3", "LP2L4", "LP2L5", "LP2L6", "LP2L7", "LP2L8", "LP2L9", "LP2L10"}},
    {{'I', bounds(-20, 280), floorAt(4)}, {"W7L1", "W8L1", "W9L1"}},
    {{'J', bounds(-20, 155), floorAt(4)},
     {"W7L2", "W7L3", "W7L4", "W7L5", "W7L6", "W7L7", "W7L8", "W7L9", "W7L10", "W8L2", "W8L3", "W8L4",
      "W8L5", "W8L7", "W8L8", "W8L9", "W8L10", "W9L3", "W9L4", "W9L5", "W9L7", "W9L8", "W9L9"}},
    {{'K', kFree, floorAt(4)},
     {"W8L6", "W9L6", "W9L10", "LP1L1", "LP1L2", "LP1L3", "LP1L4", "LP1L5", "LP1L6", "LP1L7", "LP1L8",
      "LP1L9", "LP1L10", "LP1L11", "LP1L12", "LP1L13", "LP1L14", "LP1L15", "LP1L16", "LP1L17", "LP1L18",
      "LP1L19", "LP1L20", "LP1L21", "LP1L22", "LP1L23", "LP1L24", "LP1L25", "LP1L26", "LP1L27", "LP1L28",
      "LP1L29", "LP1L30"}},
    {{'L', bounds(-20, 190), floorAt(4)}, {"W9L2"}},
};

}  // namespace

// The limits test the target, not the camera, and a target outside them puts the camera on the
// limit at once, without a glide. With bounds -20..96, lerp 0.5 and the camera at 10, a target at
// 30 gives 20 and a target at 100 gives 96.
float AxisRule::follow(float camera, float target, float lerp) const {
    switch (kind) {
        case K::Fixed:
            return lo;
        case K::Bounds:
            if (target < lo) return lo;
            if (target > hi) return hi;
            break;
        case K::Floor:
            if (target < lo) return lo;
            break;
        case K::Free:
            break;
    }
    // Not clamped again: a camera that starts below a floor of 4, at 0 with the target at 6, first
    // moves to 3 and gets above the floor on later steps.
    return camera + (target - camera) * lerp;
}

// The result points into the static table, so callers may keep it and must not free it.
const CameraLimits* cameraLimitsFor(std::string_view scene) {
    for (const Row& row : kRows)
        for (std::string_view name : row.scenes)
            if (name == scene) return &row.limits;
    return nullptr;
}

}  // namespace game
