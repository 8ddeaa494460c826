/*
 * Blends an object toward the current point on each physics step, axis by axis, while a timer
 * chain picks the points. onStart sets the index to 0 and SetTrack advances it at once, so with
 * two or more points the first target is index 1.
 */
#include "game/level_objects/platforms/track_script.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game {

void TrackScript::onStart() {
    // Moving things are not scenery: behaviours that spare static objects react to this one.
    object().setStatic(false);
    currentlyRunning = 0;
    SetTrack();
}

// Starts one more timer chain per call. SetNewTrack ends right after calling this, so one chain
// stays alive; an extra call from elsewhere would add a second.
void TrackScript::SetTrack() {
    const int count = static_cast<int>(points.size());
    currentlyRunning = currentlyRunning + 1 < count ? currentlyRunning + 1 : 0;
    startSequence(SetNewTrack());
}

eng::Sequence TrackScript::SetNewTrack() {
    co_await eng::WaitSeconds{static_cast<float>(waitTime)};
    SetTrack();
}

void TrackScript::onStep() {
    if (currentlyRunning < 0 || currentlyRunning >= static_cast<int>(points.size())) return;
    const eng::Vec3 target = points[static_cast<size_t>(currentlyRunning)];
    // A factor of 0.25 takes 0 to 2.5 and then 4.375 on the way to 10.
    const float k = std::clamp(lerpSpeed, 0.0f, 1.0f);
    eng::Vec3 p = transform().position();
    if (!disableX) p.x = p.x + (target.x - p.x) * k;
    if (!disableY) p.y = p.y + (target.y - p.y) * k;
    if (!disableX || !disableY) transform().setPosition(p);
}

void TrackScript::describe(eng::TypeBuilder<TrackScript>& t) {
    t.field("disableX", &TrackScript::disableX)
        .field("disableY", &TrackScript::disableY)
        .field("currentlyRunning", &TrackScript::currentlyRunning)
        .field("lerpSpeed", &TrackScript::lerpSpeed)
        .field("waitTime", &TrackScript::waitTime)
        .field("points", &TrackScript::points);
}

}  // namespace game
