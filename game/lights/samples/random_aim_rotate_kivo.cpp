/*
 * Moves the aim point tPos steadily towards a height that a repeating timer redraws.
 */
#include "game/lights/samples/random_aim_rotate_kivo.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/lights/light2d.h"

namespace game {

void RandomAimRotate_Kivo::onStart() {
    l = object().getComponent<Light2D>();
    ChangePosition();
    invokeRepeating([this] { ChangePosition(); }, 1.0f, 1.0f, "ChangePosition");
}

// The upper bound is exclusive: draws run from -4 to 4 before doubling.
void RandomAimRotate_Kivo::ChangePosition() { position = 2 * engine().random().rangeInt(-4, 5); }

void RandomAimRotate_Kivo::onFrame() {
    eng::Vec3 goal{0, static_cast<float>(position), 0};
    eng::Vec3 d = goal - tPos;
    float most = 25.0f * engine().time().deltaTime();
    // Landing on the goal when it is within reach avoids overshoot and normalizing a zero vector.
    tPos = d.length() <= most ? goal : tPos + d.normalized() * most;
    if (Light2D* light = l.get()) light->LookAt(tPos);
}

}  // namespace game
