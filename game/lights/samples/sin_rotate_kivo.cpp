/*
 * Overwrites the object's rotation from the clock each frame, so a rotation set elsewhere does not
 * last.
 */
#include "game/lights/samples/sin_rotate_kivo.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game {

void SinRotate_Kivo::onFrame() {
    float s = std::sin(static_cast<float>(engine().time().time()) * speed) * magnitude;
    object().transform().setEulerAngles(axis * s);
}

}  // namespace game
