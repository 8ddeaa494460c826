/*
 * Aims the light on its own object at tPos, a point that trails the target, so the light turns
 * gradually instead of snapping.
 */
#include "game/lights/samples/look_at_kivo.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/lights/light2d.h"

namespace game {

void LookAt_Kivo::onStart() { lightRef = object().getComponent<Light2D>(); }

void LookAt_Kivo::onFrame() {
    eng::Object* t = target.get();
    Light2D* light = lightRef.get();
    if (!t || !light) return;
    // At speed 5, a 0.02 s frame closes a tenth of the gap; the clamp prevents overshoot.
    float f = std::clamp(engine().time().deltaTime() * smoothLookSpeed, 0.0f, 1.0f);
    tPos = tPos + (t->transform().position() - tPos) * f;
    light->LookAt(tPos);
}

void LookAt_Kivo::describe(eng::TypeBuilder<LookAt_Kivo>& t) {
    t.field("target", &LookAt_Kivo::target);
    t.field("smoothLookSpeed", &LookAt_Kivo::smoothLookSpeed);
}

}  // namespace game
