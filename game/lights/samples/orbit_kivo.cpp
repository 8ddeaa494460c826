/*
 * Advances the orbit by a small turn each frame, using the object's current position, so its
 * present distance sets the radius.
 */
#include "game/lights/samples/orbit_kivo.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game {

void Orbit_Kivo::onFrame() {
    eng::Vec3 centre = objectToOrbit ? objectToOrbit->transform().position() : pointToOrbit;
    eng::Quat turn = eng::Quat::angleAxis(orbitSpeed * engine().time().deltaTime(), {0, 0, 1});
    eng::Transform& t = object().transform();
    t.setPosition(centre + turn * (t.position() - centre));
    // The same turn applied to the rotation keeps one side facing the centre.
    t.setRotation(turn * t.rotation());
}

void Orbit_Kivo::describe(eng::TypeBuilder<Orbit_Kivo>& t) {
    t.field("objectToOrbit", &Orbit_Kivo::objectToOrbit);
    t.field("pointToOrbit", &Orbit_Kivo::pointToOrbit);
    t.field("orbitSpeed", &Orbit_Kivo::orbitSpeed);
}

}  // namespace game
