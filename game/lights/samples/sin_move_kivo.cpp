/*
 * Computes the position from the saved start and the clock instead of adding steps, so the swing
 * does not drift with frame rate.
 */
#include "game/lights/samples/sin_move_kivo.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game {

void SinMove_Kivo::onStart() { origPos = object().transform().position(); }

void SinMove_Kivo::onFrame() {
    float s = std::sin(static_cast<float>(engine().time().time()) * speed) * magnitude;
    object().transform().setPosition(origPos + axis * s);
}

}  // namespace game
