/*
 * Multiplies a small turn onto the right of the local rotation, so Axis is read in the object's
 * own frame.
 */
#include "game/lights/samples/rotate_kivo.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game {

void Rotate_Kivo::onStep() {
    eng::Transform& t = object().transform();
    t.setLocalRotation(t.localRotation() * eng::Quat::euler(Axis * (engine().time().deltaTime() * speed)));
}

}  // namespace game
