/*
 * Gives the object its shared name at start, and switches its area effector off while a
 * companion-tagged collider stays in the trigger and on again when it leaves.
 */
#include "game/level_objects/fields/bouncy_stuff.h"

#include "engine/core/object.h"
#include "engine/physics/effectors2d.h"
#include "game/shared/names.h"

namespace game {

void BouncyStuff::onStart() { object().setName(std::string(names::kBouncyStuff)); }

void BouncyStuff::setPush(bool on) {
    // A pad without an effector is left alone.
    if (auto* effector = object().getComponent<eng::AreaEffector2D>()) effector->setEnabled(on);
}

void BouncyStuff::onTriggerStay(eng::Collider& other) {
    if (oneCollisionOnly && other.object().compareTag(tags::kCompanion)) setPush(false);
}

void BouncyStuff::onTriggerEnd(eng::Collider& other) {
    if (oneCollisionOnly && other.object().compareTag(tags::kCompanion)) setPush(true);
}

void BouncyStuff::describe(eng::TypeBuilder<BouncyStuff>& t) {
    t.field("oneCollisionOnly", &BouncyStuff::oneCollisionOnly);
}

}  // namespace game
