/*
 * Applies one combined Euler turn per physics step on the right of the local rotation, which keeps
 * the axes the object's own.
 */
#include "game/level_objects/decoration/spinner3d.h"

#include "engine/core/object.h"

namespace game {

void Spinner3D::onStep() {
    transform().setLocalRotation(transform().localRotation() * eng::Quat::euler(speedX, speedY, speedZ));
}

void Spinner3D::describe(eng::TypeBuilder<Spinner3D>& t) {
    t.field("speedX", &Spinner3D::speedX).field("speedY", &Spinner3D::speedY).field("speedZ", &Spinner3D::speedZ);
}

}  // namespace game
