// A moving platform that goes to the next point of its list every `waitTime` seconds, snapping
// there (the default blend factor of 5 is clamped to 1) or easing in by a share of the distance.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace game {

class TrackScript final : public eng::Behaviour {
public:
    bool disableX = false;
    bool disableY = false;
    int currentlyRunning = 0;  // index of the current target point
    float lerpSpeed = 5.0f;    // blend factor per physics step, clamped to 0..1
    int waitTime = 3;          // whole seconds between point changes
    std::vector<eng::Vec3> points;  // world positions; z is ignored

    void SetTrack();
    eng::Sequence SetNewTrack();

    void onStart() override;
    void onStep() override;

    static void describe(eng::TypeBuilder<TrackScript>& t);
};

}  // namespace game
