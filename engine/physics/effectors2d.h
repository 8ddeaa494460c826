// Area effector: each step, before the world step, pushes every body whose collider overlaps one
// of the trigger colliders on the effector's object.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace eng {

class Physics2D;

class AreaEffector2D : public Behaviour {
public:
    enum class ForceTarget { Rigidbody = 0, Collider = 1 };

    // Direction of the force in degrees (0 = +x, counter-clockwise), in the object's frame
    // unless useGlobalAngle.
    float forceAngle = 0.0f;
    bool useGlobalAngle = false;
    float forceMagnitude = 0.0f;
    // A random amount in [-variation, +variation] added to the magnitude each step.
    float forceVariation = 0.0f;
    // Extra linear and angular damping of the bodies inside.
    float drag = 0.0f;
    float angularDrag = 0.0f;
    // Applied at the body's centre of mass, or at the overlapping collider's centre.
    ForceTarget forceTarget = ForceTarget::Rigidbody;
    // Only colliders on these layers are affected when useColliderMask.
    bool useColliderMask = true;
    int32_t colliderMask = -1;

    static void describe(TypeBuilder<AreaEffector2D>& t);

    void onAttached() override;
    void onDetaching() override;

private:
    friend class Physics2D;
    Physics2D* physics_ = nullptr;
};

}  // namespace eng
