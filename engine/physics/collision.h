// What a behaviour receives about a solid contact (onContactBegin/Stay/End).
// "Own" is the side whose behaviour is called; "other" the side it touched.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class Object;
class Collider;
class RigidBody2D;

// One contact point of a solid contact.
struct ContactPoint2D {
    Vec2 point;                // world position
    Vec2 normal;               // unit normal, pointing from the other collider toward the own one
    float separation = 0.0f;   // negative when the shapes overlap
    Ref<Collider> collider;       // the own collider at this point
    Ref<Collider> otherCollider;  // the other collider at this point
};

struct Collision {
    // The object holding the other collider's body; the other collider's own object when that
    // collider has no body of its own (a static collider).
    Ref<Object> otherObject;
    Ref<Collider> otherCollider;
    Ref<RigidBody2D> otherRigidBody;  // absent for static colliders without a body component
    Ref<Collider> collider;           // the own collider
    Ref<RigidBody2D> rigidBody;       // the own body, absent for a static collider
    // Contact points at the time of the event (empty for end events).
    std::vector<ContactPoint2D> contacts;
    // The other body's linear velocity minus the own one, taken when the contact began.
    Vec2 relativeVelocity;

    // A copy of the other side taken when the contact began, still readable in an end event
    // whose other side has already been removed.
    std::string otherName;
    std::string otherTag;
    int otherLayer = 0;
    bool otherIsStatic = false;

    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace eng
