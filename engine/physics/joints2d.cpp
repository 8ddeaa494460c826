/*
 * Keeps one Box2D distance joint matching the settings of its component. Settings that the live
 * joint can take are applied in place. The others destroy it and mark the component dirty, and the
 * next Physics2D::flush calls buildJoint to make it anew from the stored values. The component is
 * in the world's joint list from attaching to detaching, while wanted_ decides whether flush
 * builds it.
 */
#include "engine/physics/joints2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/world_internal.h"

namespace eng {

DistanceJoint2D::DistanceJoint2D() = default;
DistanceJoint2D::~DistanceJoint2D() = default;

void DistanceJoint2D::onAttached() {
    physics_ = &Physics2D::of(engine());
    physics_->world().joints.push_back(this);
}

void DistanceJoint2D::onDetaching() {
    // Null once the physics world has been destroyed, as its destructor clears this pointer; a
    // component that outlives it has nothing left to undo.
    if (!physics_) return;
    auto& w = physics_->world();
    w.destroyJoint(*this);
    w.joints.erase(std::remove(w.joints.begin(), w.joints.end(), this), w.joints.end());
    physics_ = nullptr;
}

void DistanceJoint2D::onEnable() {
    if (!physics_) return;
    wanted_ = true;
    dirty_ = true;
    physics_->markDirty();
}

void DistanceJoint2D::onDisable() {
    wanted_ = false;
    if (physics_) physics_->world().destroyJoint(*this);
}

RigidBody2D* DistanceJoint2D::attachedRigidBody() const { return object().getComponent<RigidBody2D>(); }

namespace {
// A setting the Box2D joint cannot change in place: the joint is made again before the next step.
void rebuild(DistanceJoint2D& j, Physics2D* ph, bool& dirty) {
    dirty = true;
    if (!ph) return;
    ph->world().destroyJoint(j);
    ph->markDirty();
}

// Sets min, max and rest length in an order Box2D never clamps against a stale limit.
void applyLengths(b2DistanceJoint* dj, float d, bool maxOnly) {
    dj->SetMaxLength(b2_maxFloat);
    dj->SetMinLength(maxOnly ? 0.0f : d);
    dj->SetMaxLength(d);
    dj->SetLength(d);
}
}  // namespace

void DistanceJoint2D::setConnectedBody(RigidBody2D* body) {
    // connectedSet_ is compared too because a removed body also reads as null: passing null then
    // is a real change, from "lost its body" to "fixed to the world".
    if (body == connected_.get() && connectedSet_ == (body != nullptr)) return;
    connected_ = body;
    connectedSet_ = body != nullptr;
    lostWarned_ = false;
    rebuild(*this, physics_, dirty_);
}

void DistanceJoint2D::setAnchor(Vec2 a) {
    if (!acceptFinite(finite(a), *this, "anchor")) return;
    if (a == anchor_) return;
    anchor_ = a;
    rebuild(*this, physics_, dirty_);
}

void DistanceJoint2D::setConnectedAnchor(Vec2 a) {
    if (!acceptFinite(finite(a), *this, "anchor")) return;
    if (a == connectedAnchor_) return;
    connectedAnchor_ = a;
    rebuild(*this, physics_, dirty_);
}

float DistanceJoint2D::distance() const {
    // The measuring happens in buildJoint, so a pending build is forced here. That flush can also
    // create bodies and run contact handlers.
    if (autoDistance_ && !distanceMeasured_ && physics_) physics_->flush();
    return distance_;
}

void DistanceJoint2D::setDistance(float d) {
    if (!std::isfinite(d)) return;
    d = std::max(d, b2_linearSlop);
    // An explicit distance replaces the measured one.
    autoDistance_ = false;
    distanceMeasured_ = true;
    if (d == distance_) return;
    distance_ = d;
    if (joint_) {
        b2DistanceJoint* dj = static_cast<b2DistanceJoint*>(joint_);
        applyLengths(dj, d, maxOnly_);
        // Sleeping bodies are not solved, so without waking both the new length would have no
        // effect until something else disturbed them.
        dj->GetBodyA()->SetAwake(true);
        dj->GetBodyB()->SetAwake(true);
    }
}

void DistanceJoint2D::setAutoConfigureDistance(bool on) {
    if (on == autoDistance_) return;
    autoDistance_ = on;
    // Turning it off keeps the present distance; turning it on drops the old measurement, so the
    // rebuild measures again.
    if (on) {
        distanceMeasured_ = false;
        rebuild(*this, physics_, dirty_);
    }
}

void DistanceJoint2D::setMaxDistanceOnly(bool on) {
    if (on == maxOnly_) return;
    maxOnly_ = on;
    if (joint_) applyLengths(static_cast<b2DistanceJoint*>(joint_), distance_, maxOnly_);
}

void DistanceJoint2D::setEnableCollision(bool on) {
    if (on == enableCollision_) return;
    enableCollision_ = on;
    rebuild(*this, physics_, dirty_);
}

void Physics2D::World::destroyJoint(DistanceJoint2D& j) {
    if (j.joint_) world.DestroyJoint(j.joint_);
    j.joint_ = nullptr;
    j.jointBodyA_ = j.jointBodyB_ = nullptr;
    // Left dirty so that the next flush builds the joint again; callers that want no retry clear
    // the flag afterwards.
    j.dirty_ = true;
}

void Physics2D::World::buildJoint(DistanceJoint2D& j) {
    if (j.removalPending()) {
        // Going in the same removal as its bodies (a scene unload): nothing to rebuild or tell.
        if (j.joint_) destroyJoint(j);
        j.dirty_ = false;
        return;
    }
    j.dirty_ = false;
    RigidBody2D* own = j.attachedRigidBody();
    b2Body* a = own ? own->box2dBody() : nullptr;
    RigidBody2D* other = j.connected_.get();
    if (j.connectedSet_ && (!other || other->removalPending())) {
        // The connected body is gone: the joint holds nothing rather than a point of the world.
        if (j.joint_) destroyJoint(j);
        j.dirty_ = false;
        if (!j.lostWarned_)
            log::warning("DistanceJoint2D on \"" + j.object().name() + "\": its connected body was removed");
        j.lostWarned_ = true;
        return;
    }
    // The ground body sits unrotated at the origin, so a connected anchor of (3, 4) local to it is
    // also the world point (3, 4).
    b2Body* b = other ? other->box2dBody() : ground;
    if (!a || !b || a == b) {
        if (j.joint_) destroyJoint(j);
        j.dirty_ = true;  // retried when the bodies exist
        if (!a && !own)
            log::warning("DistanceJoint2D on \"" + j.object().name() + "\" needs a RigidBody2D on its object");
        return;
    }
    // Changed settings destroy the joint at once, so one that still exists already carries the
    // current ones and only its bodies need checking.
    if (j.joint_ && j.jointBodyA_ == a && j.jointBodyB_ == b) return;  // still the right bodies
    if (j.joint_) destroyJoint(j);
    j.dirty_ = false;
    b2DistanceJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = toB2(j.anchor_);
    d.localAnchorB = toB2(j.connectedAnchor_);
    d.collideConnected = j.enableCollision_;
    if (j.autoDistance_ && !j.distanceMeasured_) {
        // World distance between the anchors: (0, 0) and (3, 4) give 5. The flag keeps this length
        // through later rebuilds, and the lower bound avoids a zero length.
        b2Vec2 pa = a->GetWorldPoint(d.localAnchorA);
        b2Vec2 pb = b->GetWorldPoint(d.localAnchorB);
        j.distance_ = std::max((pb - pa).Length(), b2_linearSlop);
        j.distanceMeasured_ = true;
    }
    d.length = j.distance_;
    d.minLength = j.maxOnly_ ? 0.0f : j.distance_;
    d.maxLength = j.distance_;
    // No spring: equal limits make a rigid rod, while a rope is held only at its maximum.
    d.stiffness = 0.0f;
    d.damping = 0.0f;
    // Lets SayGoodbye find the component when Box2D destroys the joint along with one of its
    // bodies.
    d.userData.pointer = reinterpret_cast<uintptr_t>(&j);
    j.joint_ = world.CreateJoint(&d);
    j.jointBodyA_ = a;
    j.jointBodyB_ = b;
}

}  // namespace eng
