/*
 * Ties a body component to a Box2D body that is made late and can be destroyed and remade.
 * Attaching and activity changes mark the physics dirty, and live() flushes that pending work when
 * a caller needs the Box2D body sooner. Settings are stored in fields first and pushed through
 * applySettings or applyMass if a body exists, so they outlive it and configure the next one;
 * velocity is held by the Box2D body alone and goes with it. The pose exists in both transform and
 * body, and the synced fields tell which is current. Teardown releases colliders and joints before
 * the Box2D body, then delivers the resulting contact events.
 */
#include "engine/physics/rigidbody2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/world_internal.h"

namespace eng {

namespace {
b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        // Dynamic lands here, as would a value outside the enum.
        default: return b2_dynamicBody;
    }
}
// Lowest mass in kg handed to Box2D, and the substitute for a mass that setMass refuses.
constexpr float kMinMass = 0.0001f;
}  // namespace

RigidBody2D::RigidBody2D() = default;
RigidBody2D::~RigidBody2D() = default;

// Records the transform's pose as the one the body agrees with. syncedAngle_ is left alone, so a
// caller that changes the angle sets it too.
void RigidBody2D::notePose() {
    syncedPosition_ = transform().position();
    syncedRotation_ = transform().rotation();
}

// ---------------------------------------------------------------- life

void RigidBody2D::onAttached() {
    physics_ = &Physics2D::of(engine());
    serial_ = physics_->nextSerial();
    physics_->world().bodies.add(this);
    // Colliders already on this object or below now belong to this body.
    for (Collider* c : physics_->world().colliders) c->needsRebuild_ = true;
    physics_->markDirty();
}

// wanted_ stays false while removal is pending, so a component on its way out does not ask for a
// new body. Activation creates nothing here; it only marks the work as pending.
void RigidBody2D::onActivityChanged(bool active) {
    if (!physics_) return;
    wanted_ = active && !removalPending();
    if (!wanted_ && body_) {
        physics_->world().destroyBody(*this);
        physics_->world().deliver(false);
    }
    physics_->markDirty();
}

// The order matters: wanted_ is cleared first so that nothing asks for the body again, and
// physics_ is cleared last because the teardown and the event delivery still use it. Afterwards
// setters only store their values and live() returns null.
void RigidBody2D::onDetaching() {
    if (!physics_) return;
    auto& w = physics_->world();
    wanted_ = false;
    if (body_) w.destroyBody(*this);
    w.bodies.remove(this);
    w.deliver(false);
    physics_->markDirty();
    physics_ = nullptr;
}

void Physics2D::World::createBody(RigidBody2D& rb) {
    const Transform& t = rb.transform();
    b2BodyDef d;
    d.type = toB2(rb.type_);
    rb.syncedPosition_ = t.position();
    rb.syncedRotation_ = t.rotation();
    // Box2D works in radians: a z angle of 90 degrees is stored as about 1.571.
    rb.syncedAngle_ = rb.syncedRotation_.zAngle() * kDeg2Rad;
    d.position.Set(rb.syncedPosition_.x, rb.syncedPosition_.y);
    d.angle = rb.syncedAngle_;
    // Lets code that holds only the b2Body find its component again. The component must therefore
    // stay at one address while the body exists.
    d.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world.CreateBody(&d);
    noteStructure();
    rb.settingsDirty_ = true;
    applySettings(rb);
    // Called explicitly because applySettings reapplies the mass only on a type or fixed-rotation
    // change, and the type already matches the definition here.
    applyMass(rb);
    // A new body can take over colliders that so far belonged to an ancestor's body or to none, so
    // they are all looked at again; joints are marked for the same reason.
    for (Collider* c : colliders) c->needsRebuild_ = true;
    for (DistanceJoint2D* j : joints) j->dirty_ = true;
}

// Does nothing without a body, so a repeated call is harmless. DestroyBody would free attached
// fixtures and joints itself and leave the colliders' and joints' pointers dangling, so both are
// released through their own functions first. The colliders are flagged for rebuilding and may
// then attach to another body.
void Physics2D::World::destroyBody(RigidBody2D& rb) {
    if (!rb.body_) return;
    for (Collider* c : colliders)
        if (c->b2body_ == rb.body_) {
            destroyFixtures(*c);
            c->body_ = nullptr;
            c->b2body_ = nullptr;
            c->needsRebuild_ = true;
        }
    for (DistanceJoint2D* j : joints)
        if (j->jointBodyA_ == rb.body_ || j->jointBodyB_ == rb.body_) destroyJoint(*j);
    noteStructure();
    world.DestroyBody(rb.body_);
    rb.body_ = nullptr;
    owner.markDirty();
}

// Pushes the stored settings to the Box2D body. Type and enabled state are compared first because
// a change there calls noteStructure(), after which every area counts as changed; a new drag value
// must not cause that.
void Physics2D::World::applySettings(RigidBody2D& rb) {
    b2Body* b = rb.body_;
    if (!b) return;
    rb.settingsDirty_ = false;
    bool massChange = false;
    if (b->GetType() != toB2(rb.type_)) {
        noteStructure();
        b->SetType(toB2(rb.type_));
        // SetType and SetFixedRotation both recompute the mass from the fixtures, which would drop
        // the designer mass; the flag has it applied again at the end.
        massChange = true;
    }
    bool fixRot = hasFlag(rb.constraints_, Constraints2D::FreezeRotation);
    if (b->IsFixedRotation() != fixRot) {
        b->SetFixedRotation(fixRot);
        massChange = true;
    }
    // A negative drag is kept in the field but reaches Box2D as 0, since negative damping would
    // speed the body up.
    b->SetLinearDamping(std::max(0.0f, rb.linearDrag_));
    b->SetAngularDamping(std::max(0.0f, rb.angularDrag_));
    bool fy = hasFlag(rb.constraints_, Constraints2D::FreezePositionY);
    // Without gravity on a frozen y axis, no downward velocity builds up from step to step.
    b->SetGravityScale(fy ? 0.0f : rb.gravityScale_);
    b->SetBullet(rb.detection_ == CollisionDetection::Continuous);
    if (b->IsSleepingAllowed() != rb.sleepingAllowed_) b->SetSleepingAllowed(rb.sleepingAllowed_);
    if (b->IsEnabled() != rb.simulated_) {
        noteStructure();
        b->SetEnabled(rb.simulated_);
    }
    if (massChange) applyMass(rb);
}

// Sets the mass of a dynamic body; the other types have none to set. Run it again whenever
// fixtures, type or fixed rotation change, as Box2D then recomputes the mass.
void Physics2D::World::applyMass(RigidBody2D& rb) {
    b2Body* b = rb.body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Starts from the fixtures' own mass and inertia, so an earlier override is not scaled a
    // second time. With auto mass this is already the result.
    b->ResetMassData();
    if (rb.autoMass_) return;
    b2MassData md;
    b->GetMassData(&md);
    float m = std::max(rb.mass_, kMinMass);
    // Inertia is proportional to mass for a given shape, so both scale by k. Fixtures giving mass
    // 4 and inertia 2 with a designer mass of 1 yield k = 0.25 and inertia 0.5. Without any
    // fixture mass k is 0, which avoids dividing by zero.
    float k = md.mass > 0.0f ? m / md.mass : 0.0f;
    md.I *= k;
    md.mass = m;
    b->SetMassData(&md);
}

// ---------------------------------------------------------------- settings

namespace {
// Applies a setting now when the body exists; otherwise it is used when the body is made.
void settingChanged(RigidBody2D& rb, Physics2D* ph) {
    if (!ph) return;
    if (rb.box2dBody()) {
        ph->world().applySettings(rb);
        // A type change or switching simulation off can end contacts, so their events go out now
        // instead of waiting for the next step.
        ph->world().deliver(false);
    }
}
}  // namespace

void RigidBody2D::setBodyType(BodyType t) {
    if (t == type_) return;
    type_ = t;
    settingChanged(*this, physics_);
}
void RigidBody2D::setSimulated(bool on) {
    if (on == simulated_) return;
    simulated_ = on;
    settingChanged(*this, physics_);
}
// With auto mass but no Box2D body, the designer value is returned.
float RigidBody2D::mass() const {
    if (autoMass_ && body_) return body_->GetMass();
    return mass_;
}
void RigidBody2D::setMass(float kg) {
    // Written as a negated comparison so that NaN is caught along with zero and negative values.
    // Unlike the other setters, which keep the old value, this one replaces a bad value with the
    // minimum.
    if (!(kg > 0.0f) || !std::isfinite(kg)) {
        log::warning("RigidBody2D on \"" + object().name() + "\": mass must be positive, got " + std::to_string(kg) +
                     "; using 0.0001");
        kg = kMinMass;
    }
    if (kg == mass_) return;
    mass_ = kg;
    if (physics_ && body_) physics_->world().applyMass(*this);
}
void RigidBody2D::setUseAutoMass(bool on) {
    if (on == autoMass_) return;
    autoMass_ = on;
    if (physics_ && body_) physics_->world().applyMass(*this);
}
void RigidBody2D::setLinearDrag(float d) {
    // A non-finite value is logged and dropped, and the previous setting stays.
    if (!acceptFinite(finite(d), *this, "value")) return;
    if (d == linearDrag_) return;
    linearDrag_ = d;
    settingChanged(*this, physics_);
}
void RigidBody2D::setAngularDrag(float d) {
    if (!acceptFinite(finite(d), *this, "value")) return;
    if (d == angularDrag_) return;
    angularDrag_ = d;
    settingChanged(*this, physics_);
}
void RigidBody2D::setGravityScale(float s) {
    if (!acceptFinite(finite(s), *this, "value")) return;
    if (s == gravityScale_) return;
    gravityScale_ = s;
    settingChanged(*this, physics_);
}
void RigidBody2D::setConstraints(Constraints2D c) {
    // Drops bits outside the three known flags, so the comparison below sees only real changes.
    c = c & Constraints2D::FreezeAll;
    if (c == constraints_) return;
    constraints_ = c;
    // Speed already present on a newly frozen axis would carry the body on, so it is cleared at
    // once. Rotation needs no line here: SetFixedRotation zeroes the angular velocity.
    if (body_) {
        b2Vec2 v = body_->GetLinearVelocity();
        if (hasFlag(c, Constraints2D::FreezePositionX)) v.x = 0.0f;
        if (hasFlag(c, Constraints2D::FreezePositionY)) v.y = 0.0f;
        body_->SetLinearVelocity(v);
    }
    settingChanged(*this, physics_);
}
void RigidBody2D::setCollisionDetection(CollisionDetection mode) {
    if (mode == detection_) return;
    detection_ = mode;
    settingChanged(*this, physics_);
}
void RigidBody2D::setSleepingAllowed(bool on) {
    if (on == sleepingAllowed_) return;
    sleepingAllowed_ = on;
    settingChanged(*this, physics_);
}

// ---------------------------------------------------------------- motion

namespace {
// The Box2D body, made now if it is still pending.
b2Body* live(const RigidBody2D& rb, Physics2D* ph) {
    // Flushes only when the body is missing. The result can still be null, for instance on a
    // detached component, so callers check it.
    if (!rb.box2dBody() && ph) ph->flush();
    return rb.box2dBody();
}
}  // namespace

Vec2 RigidBody2D::velocity() const {
    b2Body* b = live(*this, physics_);
    return b ? fromB2(b->GetLinearVelocity()) : Vec2{};
}
void RigidBody2D::setVelocity(Vec2 v) {
    if (!acceptFinite(finite(v), *this, "velocity")) return;
    b2Body* b = live(*this, physics_);
    if (!b) return;
    // Frozen axes are filtered on every write: with FreezePositionX, (3, 2) becomes (0, 2).
    if (hasFlag(constraints_, Constraints2D::FreezePositionX)) v.x = 0.0f;
    if (hasFlag(constraints_, Constraints2D::FreezePositionY)) v.y = 0.0f;
    b->SetLinearVelocity(toB2(v));
}
float RigidBody2D::angularVelocity() const {
    b2Body* b = live(*this, physics_);
    return b ? b->GetAngularVelocity() * kRad2Deg : 0.0f;
}
void RigidBody2D::setAngularVelocity(float degPerSecond) {
    if (!acceptFinite(finite(degPerSecond), *this, "angular velocity")) return;
    b2Body* b = live(*this, physics_);
    if (b) b->SetAngularVelocity(degPerSecond * kDeg2Rad);
}
void RigidBody2D::addForce(Vec2 force) {
    if (!acceptFinite(finite(force), *this, "force")) return;
    if (b2Body* b = live(*this, physics_)) {
        // physics_ needs no null check here, because a Box2D body exists only while the component
        // is attached. The fourth value says whether the point is meaningful; it is false for a
        // force through the centre.
        physics_->recordForce({b, force, {}, false, 0.0f});
        b->ApplyForceToCenter(toB2(force), true);
    }
}
void RigidBody2D::addForceAtPosition(Vec2 force, Vec2 worldPoint) {
    if (!acceptFinite(finite(force) && finite(worldPoint), *this, "force")) return;
    if (b2Body* b = live(*this, physics_)) {
        physics_->recordForce({b, force, worldPoint, true, 0.0f});
        b->ApplyForce(toB2(force), toB2(worldPoint), true);
    }
}
void RigidBody2D::addTorque(float torque) {
    if (!acceptFinite(finite(torque), *this, "torque")) return;
    if (b2Body* b = live(*this, physics_)) {
        physics_->recordForce({b, {}, {}, false, torque});
        b->ApplyTorque(torque, true);
    }
}
void RigidBody2D::addImpulse(Vec2 impulse) {
    if (!acceptFinite(finite(impulse), *this, "impulse")) return;
    b2Body* b = live(*this, physics_);
    if (!b) return;
    b->ApplyLinearImpulseToCenter(toB2(impulse), true);
    // Box2D's impulse ignores frozen axes, so the new velocity is passed through setVelocity to be
    // filtered. With mass 2, at rest and FreezePositionX, an impulse of (4, 6) gives (2, 3) and
    // then (0, 3).
    if (constraints_ != Constraints2D::None) setVelocity(fromB2(b->GetLinearVelocity()));
}
void RigidBody2D::addImpulseAtPoint(Vec2 impulse, Vec2 worldPoint) {
    if (!acceptFinite(finite(impulse) && finite(worldPoint), *this, "impulse")) return;
    b2Body* b = live(*this, physics_);
    if (!b) return;
    // Off-centre impulses also add spin: (0, 2) applied 1 m to the right of the centre of mass is
    // an angular impulse of 2, counter-clockwise.
    b->ApplyLinearImpulse(toB2(impulse), toB2(worldPoint), true);
    if (constraints_ != Constraints2D::None) setVelocity(fromB2(b->GetLinearVelocity()));
}

Vec2 RigidBody2D::position() const {
    b2Body* b = live(*this, physics_);
    if (!b) return transform().position().xy();
    // A pose written by code and not yet pushed is the current one.
    if (transform().position() != syncedPosition_) return transform().position().xy();
    return fromB2(b->GetPosition());
}
void RigidBody2D::setPosition(Vec2 p) {
    if (!acceptFinite(finite(p), *this, "position")) return;
    Vec3 cur = transform().position();
    // The transform is written before live(), so a body created by that flush already starts at
    // the new place. The z coordinate is kept.
    transform().setPosition({p.x, p.y, cur.z});
    b2Body* b = live(*this, physics_);
    if (!b) return;
    notePose();
    // Noted before and after the placement, so that both the area left and the area entered count
    // as changed.
    physics_->world().noteMoved(b);
    physics_->world().place(b, toB2(p), b->GetAngle());
    physics_->world().noteMoved(b);
    // SetTransform does not wake a sleeping body, which would otherwise hang at its new place.
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
}
float RigidBody2D::rotation() const {
    b2Body* b = live(*this, physics_);
    // A rotation written to the transform but not yet pushed wins over the body's angle.
    if (!b || transform().rotation() != syncedRotation_) return transform().rotation().zAngle();
    return b->GetAngle() * kRad2Deg;
}
void RigidBody2D::setRotation(float degrees) {
    if (!acceptFinite(finite(degrees), *this, "rotation")) return;
    Vec3 e = transform().rotation().eulerAngles();
    transform().setRotation(Quat::euler(e.x, e.y, degrees));
    b2Body* b = live(*this, physics_);
    if (!b) return;
    notePose();
    // The angle is not wrapped: 450 degrees is stored as about 7.854 radians, and rotation() reads
    // back about 450.
    syncedAngle_ = degrees * kDeg2Rad;
    physics_->world().noteMoved(b);
    physics_->world().place(b, b->GetPosition(), syncedAngle_);
    physics_->world().noteMoved(b);
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
}
Vec2 RigidBody2D::worldCenterOfMass() const {
    b2Body* b = live(*this, physics_);
    // Without a body the object's position stands in for the centre of mass.
    return b ? fromB2(b->GetWorldCenter()) : transform().position().xy();
}
Vec2 RigidBody2D::pointVelocity(Vec2 worldPoint) const {
    b2Body* b = live(*this, physics_);
    return b ? fromB2(b->GetLinearVelocityFromWorldPoint(toB2(worldPoint))) : Vec2{};
}

bool RigidBody2D::isSleeping() const {
    b2Body* b = live(*this, physics_);
    return b && !b->IsAwake();
}
void RigidBody2D::wakeUp() {
    if (b2Body* b = live(*this, physics_)) b->SetAwake(true);
}
void RigidBody2D::sleep() {
    if (b2Body* b = live(*this, physics_)) b->SetAwake(false);
}

std::vector<Collider*> RigidBody2D::attachedColliders() const {
    std::vector<Collider*> out;
    if (!physics_) return out;
    // Flushes even when the body exists, since colliders may still be waiting for a rebuild and
    // their body_ and fixtures_ would be out of date. The body keeps no list of its own, so all
    // colliders are searched.
    physics_->flush();
    for (Collider* c : physics_->world().colliders)
        if (c->body_ == this && !c->fixtures_.empty()) out.push_back(c);
    return out;
}

}  // namespace eng
