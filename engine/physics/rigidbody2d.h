// A 2D rigid body. The body's pose is its object's world x, y and z angle.
//
// Settings take effect before the next physics step; reads and velocity changes act at once.
// Forces accumulate until the next physics step and apply to that step only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

class b2Body;

namespace eng {

class Collider;
class Physics2D;

enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class CollisionDetection { Discrete = 0, Continuous = 1 };

// Frozen degrees of freedom; combine with |.
enum class Constraints2D : uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr Constraints2D operator|(Constraints2D a, Constraints2D b) {
    return static_cast<Constraints2D>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr Constraints2D operator&(Constraints2D a, Constraints2D b) {
    return static_cast<Constraints2D>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr Constraints2D operator~(Constraints2D a) {
    return static_cast<Constraints2D>(~static_cast<uint8_t>(a) & 7u);
}
constexpr bool hasFlag(Constraints2D set, Constraints2D flag) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) == static_cast<uint8_t>(flag);
}

class RigidBody2D : public Component {
public:
    RigidBody2D();
    ~RigidBody2D() override;

    // ---- settings (designer fields of the same names)
    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType t);
    // A body that is not simulated takes no part in the world: no motion, no contacts.
    bool simulated() const { return simulated_; }
    void setSimulated(bool on);
    // The designer mass, kept exactly through every shape, type and constraint change.
    // With useAutoMass, the mass comes from the colliders' areas and densities instead.
    float mass() const;
    void setMass(float kg);
    bool useAutoMass() const { return autoMass_; }
    void setUseAutoMass(bool on);
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s);
    // Frozen axes stay unchanged to the bit through any number of steps; code writes move them.
    Constraints2D constraints() const { return constraints_; }
    void setConstraints(Constraints2D c);
    CollisionDetection collisionDetection() const { return detection_; }
    void setCollisionDetection(CollisionDetection mode);
    bool sleepingAllowed() const { return sleepingAllowed_; }
    void setSleepingAllowed(bool on);

    // ---- motion
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void setAngularVelocity(float degPerSecond);
    // Continuous force for the next step (N); wakes the body.
    void addForce(Vec2 force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint);
    void addTorque(float torque);
    // Changes the velocity at once by impulse / mass; wakes the body.
    void addImpulse(Vec2 impulse);
    void addImpulseAtPoint(Vec2 impulse, Vec2 worldPoint);

    // World position and z angle (degrees) of the body; writing them teleports the body and
    // moves its object's transform at once.
    Vec2 position() const;
    void setPosition(Vec2 p);
    float rotation() const;
    void setRotation(float degrees);
    Vec2 worldCenterOfMass() const;
    // Velocity of the body at a world point (linear plus the angular part).
    Vec2 pointVelocity(Vec2 worldPoint) const;

    bool isSleeping() const;
    void wakeUp();
    void sleep();

    // The enabled colliders attached to this body (own object and descendants without a body).
    std::vector<Collider*> attachedColliders() const;

    static void describe(TypeBuilder<RigidBody2D>& t);

    // ---- engine-internal
    void onAttached() override;
    void onDetaching() override;
    void onActivityChanged(bool active) override;
    b2Body* box2dBody() const { return body_; }

private:
    friend class Physics2D;
    Physics2D* physics_ = nullptr;
    b2Body* body_ = nullptr;
    BodyType type_ = BodyType::Dynamic;
    CollisionDetection detection_ = CollisionDetection::Discrete;
    Constraints2D constraints_ = Constraints2D::None;
    float mass_ = 1.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    bool autoMass_ = false;
    bool simulated_ = true;
    bool sleepingAllowed_ = true;
    bool wanted_ = false;       // active in the hierarchy: a Box2D body should exist
    bool settingsDirty_ = true; // settings not yet applied to the Box2D body
    // The transform's world pose when body and transform last agreed; a differing pose means
    // code (or a moving parent) placed the object, and the body is moved there before the step.
    Vec3 syncedPosition_;
    Quat syncedRotation_;
    float syncedAngle_ = 0.0f;  // the body angle (radians) matching syncedRotation_
    // Transform and silent-move clocks when the pose was last compared with the synced one.
    unsigned long long poseCheckStamp_ = 0, poseCheckSilent_ = 0;
    Vec2 frozenAnchor_;
    uint32_t serial_ = 0;
    void notePose();
};

}  // namespace eng
