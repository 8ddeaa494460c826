/*
 * Answers 3D ray casts and sphere overlaps by testing the registered colliders one after another.
 * Enabling a collider gives it a serial number, once, and inserts it into a list kept in serial
 * order; disabling or destroying it takes it out again. A query filters by active object, layer
 * and trigger, then leaves the geometry to the collider. The shapes read their object's transform
 * at that moment, so nothing is cached between queries.
 */
#include "engine/physics/physics3d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace eng {

Physics3D& Physics3D::of(Engine& engine) {
    if (auto* p = engine.module<Physics3D>()) return *p;
    return engine.addModule<Physics3D>(engine);
}

void Physics3D::add(Collider3D& c) {
    // Inserting by id keeps the order independent of when colliders are enabled: with 1, 2 and 5
    // listed, a re-enabled 3 goes between 2 and 5. The id must not change while listed.
    auto at = std::lower_bound(colliders_.begin(), colliders_.end(), &c,
                               [](const Collider3D* a, const Collider3D* b) { return a->id() < b->id(); });
    colliders_.insert(at, &c);
}

void Physics3D::remove(Collider3D& c) { std::erase(colliders_, &c); }

bool Physics3D::accepts(const Collider3D& c, int32_t layerMask, QueryTriggers triggers) const {
    if (!c.object().activeInHierarchy()) return false;
    if (!((static_cast<uint32_t>(layerMask) >> c.object().layer()) & 1u)) return false;
    if (c.isTrigger) {
        if (triggers == QueryTriggers::Ignore) return false;
        if (triggers == QueryTriggers::UseGlobal) return true;
    }
    return true;
}

RaycastHit3D Physics3D::raycast(Vec3 origin, Vec3 direction, float maxDistance, int32_t layerMask,
                                QueryTriggers triggers) const {
    RaycastHit3D best;
    float len = direction.length();
    // The negated comparisons make NaN end here too, with no hit.
    if (!(len > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(len)) return best;
    Vec3 d = direction / len;
    for (Collider3D* c : colliders_) {
        if (!accepts(*c, layerMask, triggers)) continue;
        float t = c->raycast(origin, d, maxDistance);
        if (t < 0.0f || t > maxDistance) continue;
        // The strict comparison lets the lower id win at equal distance, as the list runs in id
        // order.
        if (!best.hit || t < best.distance) {
            best.hit = true;
            best.collider = c;
            best.object = &c->object();
            best.distance = t;
            best.point = origin + d * t;
        }
    }
    return best;
}

std::vector<Collider3D*> Physics3D::overlapSphereAll(Vec3 center, float radius, int32_t layerMask,
                                                     QueryTriggers triggers) const {
    std::vector<Collider3D*> out;
    for (Collider3D* c : colliders_)
        if (accepts(*c, layerMask, triggers) && c->overlapsSphere(center, radius)) out.push_back(c);
    return out;
}

Collider3D::~Collider3D() {
    // Looks the module up instead of calling of(), which would install one during destruction.
    if (listed_)
        if (auto* physics = engine().module<Physics3D>()) physics->remove(*this);
}

void Collider3D::onEnable() {
    auto& physics = Physics3D::of(engine());
    // Must come before add(), which sorts by the serial. It is kept when the collider is disabled
    // and enabled again.
    if (serial_ == 0) serial_ = physics.nextSerial();
    if (!listed_) physics.add(*this);
    listed_ = true;
}

void Collider3D::onDisable() {
    if (listed_) Physics3D::of(engine()).remove(*this);
    listed_ = false;
}

namespace {

float maxAbs(Vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

}  // namespace

float SphereCollider::raycast(Vec3 origin, Vec3 d, float maxDistance) const {
    const Transform& t = object().transform();
    Vec3 c = t.transformPoint(center);
    float r = radius * maxAbs(t.lossyScale());
    Vec3 m = origin - c;
    // With a unit direction the hit solves t*t + 2bt + k = 0. For radius 1 and a centre 5 units
    // straight ahead, b = -5, k = 24 and disc = 1, so the nearer root is 4.
    float b = Vec3::dot(m, d);
    float k = Vec3::dot(m, m) - r * r;
    if (k <= 0.0f) return -1.0f;  // starts inside
    if (b > 0.0f) return -1.0f;   // points away
    float disc = b * b - k;
    if (disc < 0.0f) return -1.0f;
    float hit = -b - std::sqrt(disc);
    return hit <= maxDistance ? hit : -1.0f;
}

bool SphereCollider::overlapsSphere(Vec3 p, float r) const {
    const Transform& t = object().transform();
    Vec3 c = t.transformPoint(center);
    float rr = radius * maxAbs(t.lossyScale()) + r;
    return (p - c).sqrLength() <= rr * rr;
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    t.field("isTrigger", &SphereCollider::isTrigger);
    t.field("center", &SphereCollider::center);
    t.field("radius", &SphereCollider::radius);
}

// The box is tested in its own frame: turned back by the object's rotation, with the half
// extents scaled by the world scale.
namespace {

struct BoxFrame {
    Vec3 centre;
    Quat toLocal;
    Vec3 half;
};

BoxFrame frameOf(const BoxCollider& b) {
    const Transform& t = b.object().transform();
    Vec3 s = t.lossyScale();
    Quat r = t.rotation();
    // The conjugate undoes the rotation of a unit quaternion. Absolute extents keep the limits
    // valid under a negative scale.
    return {t.transformPoint(b.center), Quat{-r.x, -r.y, -r.z, r.w},
            {std::fabs(b.size.x * s.x) * 0.5f, std::fabs(b.size.y * s.y) * 0.5f, std::fabs(b.size.z * s.z) * 0.5f}};
}

}  // namespace

float BoxCollider::raycast(Vec3 origin, Vec3 d, float maxDistance) const {
    BoxFrame f = frameOf(*this);
    Vec3 o = f.toLocal * (origin - f.centre);
    // Rotation keeps lengths and the scale sits in the extents, so t below is already a world
    // distance.
    Vec3 dir = f.toLocal * d;
    float tMin = 0.0f, tMax = maxDistance;
    const float* oc = &o.x;
    const float* dc = &dir.x;
    const float* hc = &f.half.x;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(oc[i]) > hc[i]) inside = false;
        if (std::fabs(dc[i]) < 1e-12f) {
            if (std::fabs(oc[i]) > hc[i]) return -1.0f;
            continue;
        }
        // Each axis narrows the interval in which the ray is inside the box. With half extent 1, a
        // ray along +x from -5 gets 4 and 6; from +5 it gets -6 and -4, and the interval starting
        // at 0 becomes empty.
        float t1 = (-hc[i] - oc[i]) / dc[i];
        float t2 = (hc[i] - oc[i]) / dc[i];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return -1.0f;
    }
    if (inside) return -1.0f;
    return tMin;
}

bool BoxCollider::overlapsSphere(Vec3 p, float r) const {
    BoxFrame f = frameOf(*this);
    Vec3 q = f.toLocal * (p - f.centre);
    // The point of the box nearest to the sphere's centre. A centre inside clamps to itself,
    // giving distance 0 and an overlap.
    Vec3 closest{std::clamp(q.x, -f.half.x, f.half.x), std::clamp(q.y, -f.half.y, f.half.y),
                 std::clamp(q.z, -f.half.z, f.half.z)};
    return (q - closest).sqrLength() <= r * r;
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.field("isTrigger", &BoxCollider::isTrigger);
    t.field("center", &BoxCollider::center);
    t.field("size", &BoxCollider::size);
}

}  // namespace eng
