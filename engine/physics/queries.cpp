// Ray casts and overlap queries of the physics module.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics2d.h"
#include "engine/physics/world_internal.h"

namespace eng {

namespace {

// Caps the length of a ray: the default distance is infinity, and the end point handed to Box2D
// must be finite. Fractions are then shares of the capped length, so an unbounded ray that hits 50
// units away reports a fraction of 0.0005.
constexpr float kMaxRayLength = 1.0e5f;

Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

// The filter shared by rays and overlaps. The mask is shifted as unsigned so that -1 keeps all 32
// bits. With mask 8, a collider on layer 3 gives 8 >> 3 = 1 and passes, while one on layer 2 gives
// 2, whose low bit is 0, and is refused.
bool passes(const Collider* c, int32_t mask, bool hitTriggers) {
    if (!c || !((static_cast<uint32_t>(mask) >> c->layer()) & 1u)) return false;
    if (!hitTriggers && c->isTrigger()) return false;
    return c->isActiveAndEnabled();
}

// Box2D calls ReportFixture in no distance order, and the returned value steers the rest of the
// cast. In closest mode the ray shrinks with each accepted hit; in `all` mode it keeps its full
// length.
struct RayCollector : b2RayCastCallback {
    int32_t mask;
    bool triggers;
    bool all;
    float length;
    Vec2 origin;
    std::vector<RaycastHit2D> hits;  // every collider's nearest hit (all)
    // The hit the ray was last clipped at (not all), kept raw and made a record once at the end.
    Collider* nearest = nullptr;
    b2Vec2 nearestPoint, nearestNormal;
    float nearestFraction = 1.0f;
    RaycastHit2D record(Collider* c, const b2Vec2& point, const b2Vec2& normal, float fraction) const {
        RaycastHit2D h;
        h.hit = true;
        h.collider = c;
        h.object = &c->object();
        h.rigidBody = c->attachedRigidBody();
        h.point = fromB2(point);
        h.normal = fromB2(normal);
        h.fraction = fraction;
        // `length` is the capped ray length set by castRay, so this is in world units whatever the
        // length of the caller's direction.
        h.distance = fraction * length;
        return h;
    }
    RaycastHit2D closest() const {
        return nearest ? record(nearest, nearestPoint, nearestNormal, nearestFraction) : RaycastHit2D{};
    }
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider* c = colliderOf(f);
        if (!passes(c, mask, triggers)) return -1.0f;  // ignore this fixture, go on
        if (!all) {
            // Overwriting without comparing is right because the ray was already clipped at the
            // previous hit, so a later report cannot lie farther away.
            nearest = c;
            nearestPoint = point;
            nearestNormal = normal;
            nearestFraction = fraction;
            return fraction;  // clip: only nearer hits from now on
        }
        RaycastHit2D h = record(c, point, normal, fraction);
        // A collider may own several fixtures, each reported separately; the nearest one is kept
        // as its single hit.
        for (auto& o : hits)
            if (o.collider == c) {
                if (fraction < o.fraction) o = h;
                return 1.0f;
            }
        hits.push_back(h);
        return 1.0f;
    }
};

// Gathers candidates only. Box2D tests its enlarged broad-phase boxes here, so a fixture found may
// still miss the area, and callers must follow with an exact test.
struct AabbCollector : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

// Sorting by id puts repeats of one collider side by side, which std::unique needs to drop them.
std::vector<Collider*> byId(std::vector<Collider*> v) {
    std::sort(v.begin(), v.end(), [](Collider* a, Collider* b) { return a->id() < b->id(); });
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

}  // namespace

static bool useTriggers(QueryTriggers t, bool global) {
    return t == QueryTriggers::UseGlobal ? global : t == QueryTriggers::Collide;
}

// Casts the ray into `rc` (its mask, triggers and all set by the caller).
static void castRay(Physics2D& ph, b2World& world, Vec2 origin, Vec2 dir, float distance, RayCollector& rc) {
    // Must come before the cast, or the ray would meet bodies where they stood before code moved
    // them.
    ph.syncTransforms();
    float len = dir.length();
    // The negated comparisons also turn away NaN. On this return nothing was collected, so the
    // callers report no hit.
    if (!(len > 0.0f) || !std::isfinite(len) || !(distance > 0.0f) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y))
        return;
    distance = std::min(distance, kMaxRayLength);
    // One scalar reciprocal: the packed division the compiler makes of `dir / len` also divides
    // whatever lies in the unused lanes, and a denormal there costs a slow microcode path per ray.
    const float inv = 1.0f / len;
    // Direction (3, 4) with distance 10 has length 5, giving unit (0.6, 0.8) and an end at origin
    // + (6, 8). A hit at fraction 0.25 is then 2.5 units away.
    Vec2 unit{dir.x * inv, dir.y * inv};
    rc.length = distance;
    rc.origin = origin;
    ph.recordRay({origin, origin + unit * distance, rc.mask, rc.triggers, rc.all});
    world.RayCast(&rc, toB2(origin), toB2(origin + unit * distance));
    if (!rc.all) return;
    // Equal fractions fall back to collider id, so the result does not depend on the order in
    // which Box2D visits fixtures.
    std::stable_sort(rc.hits.begin(), rc.hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return a.collider->id() < b.collider->id();
    });
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, int32_t layerMask, QueryTriggers t) {
    RayCollector rc;
    rc.mask = layerMask;
    rc.triggers = useTriggers(t, queriesHitTriggers_);
    rc.all = false;
    castRay(*this, w_->world, origin, direction, distance, rc);
    return rc.closest();
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance, int32_t layerMask,
                                                QueryTriggers t) {
    RayCollector rc;
    rc.mask = layerMask;
    rc.triggers = useTriggers(t, queriesHitTriggers_);
    rc.all = true;
    castRay(*this, w_->world, origin, direction, distance, rc);
    // A member is not moved implicitly on return, so std::move saves copying the hits.
    return std::move(rc.hits);
}

// Colliders whose shapes overlap `shape` placed at `xf`.
static std::vector<Collider*> overlapShape(Physics2D& ph, b2World& world, const b2Shape& shape, const b2Transform& xf,
                                           int32_t mask, bool triggers) {
    ph.syncTransforms();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    AabbCollector ac;
    world.QueryAABB(&ac, box);
    std::vector<Collider*> out;
    for (b2Fixture* f : ac.found) {
        Collider* c = colliderOf(f);
        if (!passes(c, mask, triggers)) continue;
        // Only a shortcut past repeated exact tests for neighbouring fixtures of one collider;
        // byId removes the repeats that are not adjacent.
        if (!out.empty() && out.back() == c) continue;
        const b2Shape* s = f->GetShape();
        // A chain shape has one child per segment, so each is tested until one overlaps.
        for (int32 i = 0; i < s->GetChildCount(); ++i)
            if (b2TestOverlap(&shape, 0, s, i, xf, f->GetBody()->GetTransform())) {
                out.push_back(c);
                break;
            }
    }
    return byId(std::move(out));
}

std::vector<Collider*> Physics2D::overlapCircleAll(Vec2 center, float radius, int32_t mask, QueryTriggers t) {
    if (!(radius >= 0.0f) || !std::isfinite(radius)) return {};
    b2CircleShape c;
    // Radius 0 is accepted and acts as a tiny circle; negative, NaN and infinite radii have
    // already returned empty.
    c.m_radius = std::max(radius, 1e-6f);
    b2Transform xf(toB2(center), b2Rot(0.0f));
    return overlapShape(*this, w_->world, c, xf, mask, useTriggers(t, queriesHitTriggers_));
}

Collider* Physics2D::overlapCircle(Vec2 center, float radius, int32_t mask, QueryTriggers t) {
    // Runs the full query, and the front is the lowest id, not the collider nearest the centre.
    auto v = overlapCircleAll(center, radius, mask, t);
    return v.empty() ? nullptr : v.front();
}

std::vector<Collider*> Physics2D::overlapBoxAll(Vec2 center, Vec2 size, float angleDeg, int32_t mask,
                                                QueryTriggers t) {
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    if (!std::isfinite(hx) || !std::isfinite(hy)) return {};
    b2PolygonShape box;
    // Half extents are kept at or above Box2D's slop so that a flat or empty box is still a valid
    // polygon: size (4, 0) becomes half extents 2 and b2_linearSlop.
    box.SetAsBox(std::max(hx, b2_linearSlop), std::max(hy, b2_linearSlop));
    // Drops the skin Box2D puts around polygons, which would make the query box reach past its
    // edges.
    box.m_radius = 0.0f;
    b2Transform xf(toB2(center), b2Rot(angleDeg * kDeg2Rad));
    return overlapShape(*this, w_->world, box, xf, mask, useTriggers(t, queriesHitTriggers_));
}

Collider* Physics2D::overlapBox(Vec2 center, Vec2 size, float angleDeg, int32_t mask, QueryTriggers t) {
    auto v = overlapBoxAll(center, size, angleDeg, mask, t);
    return v.empty() ? nullptr : v.front();
}

std::vector<Collider*> Physics2D::overlapAreaAll(Vec2 a, Vec2 b, int32_t mask, QueryTriggers t) {
    // The corners may come in either order: (4, 1) and (0, 3) give centre (2, 2) and size (4, 2).
    Vec2 c{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    return overlapBoxAll(c, {std::fabs(b.x - a.x), std::fabs(b.y - a.y)}, 0.0f, mask, t);
}

std::vector<Collider*> Physics2D::overlapPointAll(Vec2 p, int32_t mask, QueryTriggers t) {
    syncTransforms();
    bool triggers = useTriggers(t, queriesHitTriggers_);
    b2AABB box;
    box.lowerBound = toB2(p);
    box.upperBound = toB2(p);
    AabbCollector ac;
    w_->world.QueryAABB(&ac, box);
    std::vector<Collider*> out;
    for (b2Fixture* f : ac.found) {
        Collider* c = colliderOf(f);
        // TestPoint asks whether the point is inside the shape, so edges and chains, which have no
        // interior, are not found here.
        if (passes(c, mask, triggers) && f->TestPoint(toB2(p))) out.push_back(c);
    }
    return byId(std::move(out));
}

Collider* Physics2D::overlapPoint(Vec2 p, int32_t mask, QueryTriggers t) {
    auto v = overlapPointAll(p, mask, t);
    return v.empty() ? nullptr : v.front();
}

}  // namespace eng
