/*
 * Destroys the other object when a contact begins, but does nothing while its own object carries
 * the player tag.
 */
#include "game/level_objects/removers/object_destroyer.h"

#include "engine/core/engine.h"
#include "game/shared/names.h"

namespace game {

void ObjectDestroyer::onContactBegin(const eng::Collision& c) {
    if (object().compareTag(tags::kPlayer)) return;
    eng::Object* other = c.otherObject.get();
    // The other object may already be gone.
    if (!other) return;
    if (dynamicOnly && other->isStatic()) return;
    engine().destroy(*other);
}

void ObjectDestroyer::describe(eng::TypeBuilder<ObjectDestroyer>& t) {
    t.field("dynamicOnly", &ObjectDestroyer::dynamicOnly);
}

}  // namespace game
