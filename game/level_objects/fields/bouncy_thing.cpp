/*
 * Compares the other object's position with the bumper's and pushes its rigid body away,
 * separately on each axis.
 */
#include "game/level_objects/fields/bouncy_thing.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/shared/names.h"

namespace game {

void BouncyThing::onContactBegin(const eng::Collision& c) {
    if (c.otherTag != tags::kPlayer && c.otherTag != tags::kEnemy) return;
    eng::Object* other = c.otherObject.get();
    eng::RigidBody2D* rb = c.otherRigidBody.get();
    // The list must hold a contact, because front() is undefined on an empty one.
    if (!other || !rb || c.contacts.empty()) return;
    const eng::Vec2 at = c.contacts.front().point;
    const eng::Vec3 p = other->transform().position();
    const eng::Vec3 b = transform().position();
    // Something above and to the right gets (0, 3) and then (3, 0); an equal coordinate gives no
    // push on that axis.
    if (p.y > b.y) rb->addImpulseAtPoint({0.0f, force}, at);
    else if (p.y < b.y) rb->addImpulseAtPoint({0.0f, -force}, at);
    if (p.x > b.x) rb->addImpulseAtPoint({force, 0.0f}, at);
    else if (p.x < b.x) rb->addImpulseAtPoint({-force, 0.0f}, at);
}

}  // namespace game
