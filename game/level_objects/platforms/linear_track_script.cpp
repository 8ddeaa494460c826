/*
 * Steps a platform's x toward the target point while a timed sequence moves currentlyRunning along
 * the list. SetTrack picks the next index and starts SetNewTrack, which waits and calls SetTrack
 * again, so the cycle feeds itself; onStep just reads the index.
 */
#include "game/level_objects/platforms/linear_track_script.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game {

bool approximately(float a, float b) {
    // Near 100 the tolerance is about 1e-4. The tiny second term keeps it above zero, so two zeros
    // still match under the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * 1.401298e-45f);
}

void LinearTrackScript::onStart() {
    object().setStatic(false);
    currentlyRunning = 0;
    SetTrack();
}

void LinearTrackScript::SetTrack() {
    const int count = static_cast<int>(points.size());
    // Three points give 1, 2, 0, 1 and so on.
    currentlyRunning = currentlyRunning + 1 < count ? currentlyRunning + 1 : 0;
    startSequence(SetNewTrack());
}

eng::Sequence LinearTrackScript::SetNewTrack() {
    co_await eng::WaitSeconds{waitTime};
    SetTrack();
}

void LinearTrackScript::onStep() {
    if (currentlyRunning < 0 || currentlyRunning >= static_cast<int>(points.size())) return;
    const float target = points[static_cast<size_t>(currentlyRunning)].x;
    eng::Vec3 p = transform().position();
    if (approximately(p.x, target)) return;
    p.x = p.x <= target ? p.x + moveSpeed : p.x - moveSpeed;
    transform().setPosition(p);
}

void LinearTrackScript::describe(eng::TypeBuilder<LinearTrackScript>& t) {
    t.field("currentlyRunning", &LinearTrackScript::currentlyRunning)
        .field("moveSpeed", &LinearTrackScript::moveSpeed)
        .field("waitTime", &LinearTrackScript::waitTime)
        .field("points", &LinearTrackScript::points);
}

}  // namespace game
