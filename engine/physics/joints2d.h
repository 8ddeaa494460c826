// 2D joints between the body on this object and a connected body (or a point in the world).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

class b2Joint;

namespace eng {

class RigidBody2D;
class Physics2D;

// Keeps two anchor points at `distance` from each other: a rigid rod by default, a rope
// (only the maximum is kept) with maxDistanceOnly. The joint needs a RigidBody2D on its object.
class DistanceJoint2D : public Behaviour {
public:
    DistanceJoint2D();
    ~DistanceJoint2D() override;

    // Null connects the joint to a fixed point of the world (connectedAnchor, world units).
    RigidBody2D* connectedBody() const { return connected_.get(); }
    void setConnectedBody(RigidBody2D* body);
    // Anchors in the local frames of this body and of the connected body (unscaled units).
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 a);
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 a);
    // With autoConfigureDistance (the default) the distance is measured when the joint is made.
    float distance() const;
    void setDistance(float d);
    bool autoConfigureDistance() const { return autoDistance_; }
    void setAutoConfigureDistance(bool on);
    bool maxDistanceOnly() const { return maxOnly_; }
    void setMaxDistanceOnly(bool on);
    // Whether the two joined bodies collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);

    RigidBody2D* attachedRigidBody() const;

    static void describe(TypeBuilder<DistanceJoint2D>& t);

    // ---- engine-internal
    void onAttached() override;
    void onDetaching() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics2D;
    Physics2D* physics_ = nullptr;
    b2Joint* joint_ = nullptr;
    const void* jointBodyA_ = nullptr;  // the bodies the Box2D joint was made between
    const void* jointBodyB_ = nullptr;
    Ref<RigidBody2D> connected_;
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    float distance_ = 1.0f;
    bool autoDistance_ = true;
    bool distanceMeasured_ = false;
    bool maxOnly_ = false;
    bool enableCollision_ = false;
    bool wanted_ = false;
    bool dirty_ = true;
    bool connectedSet_ = false;  // a connected body was given (it may since have been removed)
    bool lostWarned_ = false;
};

}  // namespace eng
