// A platform that walks sideways at a fixed step toward the x of the next point of its list,
// choosing the next point every `waitTime` seconds.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace game {

class LinearTrackScript final : public eng::Behaviour {
public:
    int currentlyRunning = 0;
    float moveSpeed = 0.05f;   // x step per physics step
    float waitTime = 3.0f;     // seconds between point changes
    std::vector<eng::Vec3> points;  // only x is used

    void SetTrack();
    eng::Sequence SetNewTrack();

    void onStart() override;
    void onStep() override;

    static void describe(eng::TypeBuilder<LinearTrackScript>& t);
};

// x and target within a relative tolerance of 1e-6 (and a few of the smallest floats apart).
bool approximately(float a, float b);

}  // namespace game
