/*
 * Turns collider settings and transforms into Box2D fixtures and keeps the two in step. Setters
 * store a value and call shapeChanged, which either marks the collider for a later rebuild or
 * calls refreshShape at once. attachCollider picks the body that carries the fixtures, then
 * refreshShape has buildPieces describe the shape in that body's frame and leaves, edits or
 * recreates the fixtures. fixtures_ and pieces_ run in parallel, entry for entry, which is what
 * allows editing in place. Colliders without a rigid body share static bodies until they move or
 * change shape.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/world_internal.h"

namespace eng {

namespace {

// Smallest extent handed to Box2D, so that no shape is ever degenerate.
constexpr float kMinExtent = b2_linearSlop;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, positive for counter-clockwise outlines. The unit square (0,0), (1,0), (1,1),
// (0,1) gives cross products 0, 1, 1, 0 and so area 1; in reverse order it gives -1.
float signedArea(const std::vector<Vec2>& p) {
    float a = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) a += cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * a;
}

// Drops points closer than the weld distance to their predecessor (and the closing duplicate).
std::vector<Vec2> weld(const std::vector<Vec2>& in, bool closed) {
    std::vector<Vec2> out;
    for (Vec2 p : in) {
        // A NaN distance would compare false in the weld test below and let the point through, so
        // non-finite points are dropped first.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        // The distance is taken to the last point kept, not the last one read. With points at 0,
        // 1.5 and 3 times kMinExtent on a line, the second is dropped and the third stays, so a
        // run of tiny steps does not vanish as a whole.
        if (!out.empty() && (p - out.back()).sqrLength() <= 4.0f * kMinExtent * kMinExtent) continue;
        out.push_back(p);
    }
    // Several points at the end may lie close to the first one, hence a loop and not a single
    // test.
    if (closed)
        while (out.size() > 1 && (out.front() - out.back()).sqrLength() <= 4.0f * kMinExtent * kMinExtent) out.pop_back();
    return out;
}

// Requires a strict left turn at each corner, so clockwise outlines fail and so does a point in
// the middle of a straight side. Such an outline goes through triangulate instead.
bool isConvex(const std::vector<Vec2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        if (cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) <= 0.0f) return false;
    return true;
}

// A convex piece Box2D accepts: 3..8 vertices, counter-clockwise, not too thin.
bool acceptable(const std::vector<Vec2>& p) {
    if (p.size() < 3 || p.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    // Written as a negated comparison so that a NaN area is refused too.
    if (!(signedArea(p) > 4.0f * kMinExtent * kMinExtent)) return false;
    return isConvex(p);
}

// Expects a counter-clockwise triangle. Points on its border count as inside, so a vertex that
// merely touches a candidate ear keeps it from being cut.
bool pointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, p - a) >= 0.0f && cross(c - b, p - b) >= 0.0f && cross(a - c, p - c) >= 0.0f;
}

// Splits a simple polygon (counter-clockwise) into triangles by ear clipping.
std::vector<std::vector<Vec2>> triangulate(std::vector<Vec2> p) {
    // Each cut removes one vertex and yields one triangle, so an L shape with 6 corners ends as 4
    // triangles. A pass that cuts nothing leaves the loop.
    std::vector<std::vector<Vec2>> out;
    size_t guard = 0;
    while (p.size() > 3 && guard++ < 10000) {
        size_t n = p.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            // Only a corner that turns left can be an ear; a reflex or straight corner is passed
            // over.
            if (cross(b - a, c - b) <= 0.0f) continue;
            bool inside = false;
            for (size_t k = 0; k < n && !inside; ++k) {
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                inside = pointInTriangle(p[k], a, b, c);
            }
            if (inside) continue;
            out.push_back({a, b, c});
            // The tip of the ear leaves the outline. Indices have shifted, so the search starts
            // again from the first vertex.
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was found
    }
    if (p.size() == 3) out.push_back(p);
    return out;
}

}  // namespace

// ---------------------------------------------------------------- Collider

Collider::Collider() = default;
Collider::~Collider() = default;

// Only registers the collider; no fixture is made here. A non-null physics_ means "attached" to
// the other methods, and without it the setters just store their values.
void Collider::onAttached() {
    physics_ = &Physics2D::of(engine());
    serial_ = physics_->nextSerial();
    layer_ = object().layer();
    physics_->world().colliders.add(this);
}

void Collider::onDetaching() {
    if (!physics_) return;
    auto& w = physics_->world();
    // Cleared before the release, because shapeChanged and setTrigger ask for new fixtures only
    // while wanted_ is set.
    wanted_ = false;
    w.releaseCollider(*this);
    w.colliders.remove(this);
    // Effectors and pairs must not keep this collider.
    w.deliver(false);
    physics_ = nullptr;
}

void Collider::onEnable() {
    if (!physics_) return;
    wanted_ = true;
    needsRebuild_ = true;
    physics_->markDirty();
}

void Collider::onDisable() {
    if (!physics_) return;
    wanted_ = false;
    physics_->world().releaseCollider(*this);
    physics_->world().deliver(false);
}

void Collider::shapeChanged() {
    if (!physics_ || !wanted_) return;
    // Without fixtures the body may not be chosen yet, so a full attach is requested. With
    // fixtures the body is known and the shape is refreshed immediately.
    if (fixtures_.empty()) {
        needsRebuild_ = true;
        physics_->markDirty();
        return;
    }
    physics_->world().refreshShape(*this);
    physics_->world().deliver(false);
}

void Collider::setTrigger(bool on) {
    if (on == trigger_) return;
    trigger_ = on;
    if (!physics_ || !wanted_) return;
    // A new fixture: current contacts end now, overlaps begin again in the next step.
    physics_->world().destroyFixtures(*this);
    // destroyFixtures leaves b2body_ and ownStatic_ alone, so attachCollider can put the new
    // fixtures back on the same static body.
    needsRebuild_ = true;
    physics_->markDirty();
    physics_->world().deliver(false);
}

void Collider::setOffset(Vec2 o) {
    if (!acceptFinite(finite(o), *this, "size or setting")) return;
    if (o == offset_) return;
    offset_ = o;
    shapeChanged();
}

void Collider::setDensity(float d) {
    if (!acceptFinite(finite(d), *this, "size or setting")) return;
    if (d == density_) return;
    density_ = std::max(0.0f, d);
    for (b2Fixture* f : fixtures_) f->SetDensity(density_);
    // Box2D's SetDensity does not recompute the body's mass, so that is done here. Colliders on
    // static bodies have no body_ and need none.
    if (physics_ && body_ && !fixtures_.empty()) physics_->world().applyMass(*body_);
}

void Collider::setFriction(float f) {
    if (!acceptFinite(finite(f), *this, "size or setting")) return;
    if (f == friction_) return;
    friction_ = std::max(0.0f, f);
    for (b2Fixture* x : fixtures_) x->SetFriction(friction_);
}

void Collider::setBounciness(float b) {
    if (!acceptFinite(finite(b), *this, "size or setting")) return;
    if (b == bounciness_) return;
    bounciness_ = std::max(0.0f, b);
    for (b2Fixture* x : fixtures_) x->SetRestitution(bounciness_);
}

RigidBody2D* Collider::attachedRigidBody() const {
    // body_ is only settled once the collider has been attached, so pending work is flushed before
    // answering.
    if (physics_ && needsRebuild_) physics_->flush();
    return body_;
}

Object& Collider::bodyObject() const { return body_ ? body_->object() : object(); }

bool Collider::overlapPoint(Vec2 p) const {
    // Moves made since the last sync must reach the bodies before the test. Box2D edges contain no
    // points, so an edge collider answers false.
    if (physics_) physics_->syncTransforms();
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(toB2(p))) return true;
    return false;
}

// ---------------------------------------------------------------- shapes

namespace {

// The pose fields are filled in only when body is non-null; mapPoint does not read them otherwise.
struct MapCtx {
    const Transform* obj;
    const Transform* body;  // null: the collider's own object is the body frame
    Vec3 scale;
    Vec2 bodyPos;
    float bodyCos, bodySin;
};

// In the collider's own frame only the scale is applied, since the body carries position and
// rotation. Otherwise the point goes to world space and is then turned back by the body's angle.
// With the body at (2,0) turned 90 degrees, world point (2,3) gives d = (0,3) and the result
// (3,0).
Vec2 mapPoint(const void* ctx, Vec2 p) {
    auto* m = static_cast<const MapCtx*>(ctx);
    if (!m->body) return {p.x * m->scale.x, p.y * m->scale.y};
    Vec3 w = m->obj->transformPoint({p.x, p.y, 0.0f});
    Vec2 d{w.x - m->bodyPos.x, w.y - m->bodyPos.y};
    return {m->bodyCos * d.x + m->bodySin * d.y, -m->bodySin * d.x + m->bodyCos * d.y};
}

}  // namespace

// The nearest usable body wins, starting at the collider's own object. One that is being removed
// or has no Box2D body is skipped and the search goes on upward. Null means the collider is
// static.
RigidBody2D* Physics2D::World::holderOf(const Collider& c) {
    for (const Object* o = &c.object(); o; o = o->parent())
        for (auto& comp : o->components())
            if (auto* rb = dynamic_cast<RigidBody2D*>(comp.get()))
                if (!rb->removalPending() && rb->box2dBody()) return rb;
    return nullptr;
}

namespace {

// out points at one of the caller's three shapes and is valid only as long as they are. The vertex
// array relies on buildPieces giving no polygon more than b2_maxPolygonVertices points.
void makeShape(const Collider::Piece& p, b2CircleShape& circle, b2PolygonShape& poly, b2EdgeShape& edge,
               b2Shape*& out) {
    switch (p.kind) {
        case Collider::Piece::Circle:
            circle.m_p = toB2(p.center);
            circle.m_radius = p.radius;
            out = &circle;
            break;
        case Collider::Piece::Polygon: {
            b2Vec2 v[b2_maxPolygonVertices];
            for (size_t i = 0; i < p.points.size(); ++i) v[i] = toB2(p.points[i]);
            poly.Set(v, static_cast<int32>(p.points.size()));
            out = &poly;
            break;
        }
        case Collider::Piece::Edge:
            edge.SetTwoSided(toB2(p.points[0]), toB2(p.points[1]));
            out = &edge;
            break;
    }
}

}  // namespace

b2Body* Physics2D::World::sharedStaticWithRoom() {
    // The limit is tested before a collider joins, not after, so a collider with many pieces can
    // carry a body past kSharedStaticFill.
    if (openStatic && sharedStatics[openStatic] < kSharedStaticFill) return openStatic;
    openStatic = nullptr;
    while (!roomyStatics.empty() && !openStatic) {
        b2Body* b = roomyStatics.back();
        roomyStatics.pop_back();
        // A listed body may have gained fixtures again since it was listed, so its count is
        // checked anew.
        if (sharedStatics[b] < kSharedStaticFill) openStatic = b;
    }
    if (!openStatic) {
        b2BodyDef d;
        d.type = b2_staticBody;
        openStatic = world.CreateBody(&d);
        sharedStatics[openStatic] = 0;
    }
    return openStatic;
}

void Physics2D::World::destroyFixtures(Collider& c) {
    if (c.fixtures_.empty()) return;
    noteStructure();
    b2Body* b = c.b2body_;
    std::vector<b2Fixture*> fs;
    // Emptied before any fixture dies: Box2D reports ended contacts from inside DestroyFixture,
    // and by then the collider no longer lists them.
    fs.swap(c.fixtures_);
    // Newest first: Box2D keeps a body's fixtures newest first and searches that list for each
    // one it removes.
    size_t listed = 0;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++listed;
    fixtureSearchSteps += listed;
    for (auto it = fs.rbegin(); it != fs.rend(); ++it) b->DestroyFixture(*it);
    if (auto shared = sharedStatics.find(b); shared != sharedStatics.end()) {
        const bool wasRoomy = shared->second * 2 < kSharedStaticFill;
        shared->second -= std::min(shared->second, fs.size());
        // Listed only when the count crosses below half. If the limit were 100, going from 60 to
        // 45 would list the body and going on from 45 to 30 would not list it again.
        if (!wasRoomy && shared->second * 2 < kSharedStaticFill && b != openStatic) roomyStatics.push_back(b);
    }
    c.pieces_.clear();
    if (c.body_) applyMass(*c.body_);
}

void Physics2D::World::releaseCollider(Collider& c) {
    noteStructure();
    // Must come before DestroyBody, which frees the body's fixtures and would leave fixtures_
    // dangling.
    destroyFixtures(c);
    if (c.ownStatic_) {
        world.DestroyBody(c.ownStatic_);
        c.ownStatic_ = nullptr;
    }
    c.b2body_ = nullptr;
    c.body_ = nullptr;
    c.needsRebuild_ = true;
}

void Physics2D::World::attachCollider(Collider& c) {
    noteStructure();
    c.needsRebuild_ = false;
    c.layer_ = c.object().layer();
    RigidBody2D* holder = holderOf(c);
    b2Body* target = holder ? holder->box2dBody() : nullptr;
    if (holder) {
        if (c.ownStatic_) {
            destroyFixtures(c);
            world.DestroyBody(c.ownStatic_);
            c.ownStatic_ = nullptr;
            c.b2body_ = nullptr;
        }
    } else {
        // A collider without a body joins a shared static body, unless it already moved once.
        target = c.ownStatic_ ? c.ownStatic_ : isSharedStatic(c.b2body_) ? c.b2body_ : sharedStaticWithRoom();
    }
    if (c.b2body_ != target) {
        // Fixtures cannot change bodies in Box2D, so they are removed and built anew. This runs
        // while b2body_ and body_ still name the old body, because destroyFixtures removes through
        // the one and updates the mass of the other.
        destroyFixtures(c);
        c.b2body_ = target;
    }
    c.body_ = holder;
    c.syncedStamp_ = transformClock();
    refreshShape(c);
}

// Has four outcomes: nothing when the pieces are equal, a move to an own static body, an edit in
// place, or new fixtures. A collider that moves rigidly with its body keeps equal pieces, as they
// are in the body's frame.
void Physics2D::World::refreshShape(Collider& c) {
    b2Body* b = c.b2body_;
    if (!b) return;
    noteStructure();
    // Fixtures on a body component's body are in its frame, on the shared static body in world
    // coordinates, on an own static body in the collider's frame (without its scale).
    const Transform* frame = c.body_ ? &c.body_->transform() : isSharedStatic(b) ? nullptr : &c.transform();
    MapCtx ctx;
    ctx.obj = &c.transform();
    ctx.scale = c.transform().lossyScale();
    // Serves mapPoint as a flag only; the pose used comes from the Box2D body below.
    ctx.body = frame == &c.transform() ? nullptr : &c.transform();
    if (ctx.body) {
        ctx.bodyPos = fromB2(b->GetPosition());
        float a = b->GetAngle();
        ctx.bodyCos = std::cos(a);
        ctx.bodySin = std::sin(a);
    }
    std::vector<Collider::Piece> pieces;
    c.buildPieces(pieces, LocalToBody{&mapPoint, &ctx, ctx.scale});
    if (!c.fixtures_.empty() && pieces == c.pieces_) return;  // unchanged: nothing to do
    if (isSharedStatic(b) && !c.fixtures_.empty()) {
        // Moved or reshaped on the shared body: the collider's fixtures are rebuilt on a static
        // body of its own, which later moves follow by its pose alone.
        std::vector<b2AABB> before = boxesOf(c.fixtures_);
        destroyFixtures(c);
        b2BodyDef d;
        d.type = b2_staticBody;
        Vec3 p = c.transform().position();
        d.position.Set(p.x, p.y);
        d.angle = c.transform().rotation().zAngle() * kDeg2Rad;
        c.ownStatic_ = world.CreateBody(&d);
        c.b2body_ = c.ownStatic_;
        wakeAroundBoxes(before);
        // Recurses once at most: the body is no longer a shared one and fixtures_ is empty. The
        // pieces must be computed again because they were in world coordinates and now belong in
        // the collider's frame.
        refreshShape(c);
        return;
    }
    for (const auto& p : pieces) {
        bool ok = finite(p.center) && finite(p.radius);
        for (Vec2 q : p.points) ok = ok && finite(q);
        if (!acceptFinite(ok, c, "shape (from its transform)")) return;
    }
    // Needs the same number of pieces with the same kinds in the same order. The number of
    // vertices may differ, so a triangle can become a pentagon in place.
    bool inPlace = !c.fixtures_.empty() && pieces.size() == c.pieces_.size();
    for (size_t i = 0; inPlace && i < pieces.size(); ++i) {
        const auto& a = pieces[i];
        const auto& o = c.pieces_[i];
        if (a.kind != o.kind) inPlace = false;
    }
    if (inPlace) {
        std::vector<b2AABB> before;
        if (b->GetType() == b2_staticBody) before = boxesOf(c.fixtures_);
        // Same fixtures, new geometry: contacts stay, the broad phase is refreshed below.
        for (size_t i = 0; i < pieces.size(); ++i) {
            b2Shape* s = c.fixtures_[i]->GetShape();
            const auto& p = pieces[i];
            if (p.kind == Collider::Piece::Circle) {
                auto* cs = static_cast<b2CircleShape*>(s);
                cs->m_p = toB2(p.center);
                cs->m_radius = p.radius;
            } else if (p.kind == Collider::Piece::Polygon) {
                b2Vec2 v[b2_maxPolygonVertices];
                for (size_t k = 0; k < p.points.size(); ++k) v[k] = toB2(p.points[k]);
                static_cast<b2PolygonShape*>(s)->Set(v, static_cast<int32>(p.points.size()));
            } else {
                static_cast<b2EdgeShape*>(s)->SetTwoSided(toB2(p.points[0]), toB2(p.points[1]));
            }
        }
        c.pieces_ = std::move(pieces);
        b->SetTransform(b->GetPosition(), b->GetAngle());  // refreshes the shapes' broad-phase boxes
        if (b->GetType() != b2_staticBody) {
            b->SetAwake(true);
        } else {
            // A static body wakes nobody by itself. The old boxes reach bodies that rested on the
            // former shape, the new ones those it now touches.
            wakeAroundBoxes(before);
            wakeAroundBoxes(boxesOf(c.fixtures_));
        }
        if (c.body_) applyMass(*c.body_);
        return;
    }
    destroyFixtures(c);
    // Leaves fixtures_ empty, so the next shapeChanged requests a full attach and the shape gets
    // another try.
    if (pieces.empty()) {
        log::warning("Collider on \"" + c.object().name() + "\" has no usable shape; it collides with nothing");
        return;
    }
    for (const auto& p : pieces) {
        b2CircleShape circle;
        b2PolygonShape poly;
        b2EdgeShape edge;
        b2Shape* shape = nullptr;
        makeShape(p, circle, poly, edge, shape);
        b2FixtureDef fd;
        fd.shape = shape;
        fd.density = c.density_;
        fd.friction = c.friction_;
        fd.restitution = c.bounciness_;
        fd.isSensor = c.trigger_;
        // Raw pointer back to the collider, so the fixtures must be gone before it is destroyed;
        // onDetaching sees to that.
        fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.fixtures_.push_back(b->CreateFixture(&fd));
    }
    if (auto shared = sharedStatics.find(b); shared != sharedStatics.end()) shared->second += c.fixtures_.size();
    c.pieces_ = std::move(pieces);
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    else wakeAroundBoxes(boxesOf(c.fixtures_));
    // Comes after the fixtures are made, since CreateFixture resets the body's mass data when the
    // density is above zero.
    if (c.body_) applyMass(*c.body_);
}

// ---------------------------------------------------------------- kinds

void CircleCollider2D::setRadius(float r) {
    if (!acceptFinite(finite(r), *this, "size or setting")) return;
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}

void CircleCollider2D::buildPieces(std::vector<Piece>& out, const LocalToBody& m) const {
    Piece p;
    p.kind = Piece::Circle;
    p.center = m(offset());
    // A Box2D circle cannot become an ellipse, so the larger scale counts: radius 0.5 under scale
    // (2,-3) becomes 1.5.
    float s = std::max(std::fabs(m.worldScale.x), std::fabs(m.worldScale.y));
    float r = std::fabs(radius_) * s;
    p.radius = std::isfinite(r) ? std::max(r, kMinExtent) : kMinExtent;
    out.push_back(p);
}

void BoxCollider2D::setSize(Vec2 s) {
    if (!acceptFinite(finite(s), *this, "size or setting")) return;
    if (s == size_) return;
    size_ = s;
    shapeChanged();
}

void BoxCollider2D::buildPieces(std::vector<Piece>& out, const LocalToBody& m) const {
    // Corners in the object's frame, each extent at least the minimum once scaled.
    Vec2 sc{std::fabs(m.worldScale.x), std::fabs(m.worldScale.y)};
    float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
    // hx is in unscaled units, so the minimum is divided by the scale: at scale 0.1 it becomes 10
    // times kMinExtent, which maps back to kMinExtent.
    if (!(hx * sc.x >= kMinExtent)) hx = sc.x > 0.0f ? kMinExtent / sc.x : kMinExtent;
    if (!(hy * sc.y >= kMinExtent)) hy = sc.y > 0.0f ? kMinExtent / sc.y : kMinExtent;
    Vec2 o = offset();
    Piece p;
    p.kind = Piece::Polygon;
    if (sc.x > 0.0f && sc.y > 0.0f) {
        p.points = {m({o.x - hx, o.y - hy}), m({o.x + hx, o.y - hy}), m({o.x + hx, o.y + hy}), m({o.x - hx, o.y + hy})};
        // Mirroring along one axis turns the corners clockwise, which acceptable would refuse.
        if (signedArea(p.points) < 0.0f) std::reverse(p.points.begin(), p.points.end());
    }
    // Reached with no points after a zero scale, and also when the mapped corners enclose too
    // little area.
    if (!acceptable(p.points)) {
        // A zero scale: the smallest box at the mapped centre.
        Vec2 c = m(o);
        p.points = {{c.x - kMinExtent, c.y - kMinExtent}, {c.x + kMinExtent, c.y - kMinExtent},
                    {c.x + kMinExtent, c.y + kMinExtent}, {c.x - kMinExtent, c.y + kMinExtent}};
    }
    out.push_back(std::move(p));
}

void PolygonCollider2D::setPoints(std::vector<Vec2> pts) {
    if (pts == points_) return;
    // Non-finite points are stored as given; weld leaves them out when the pieces are built.
    points_ = std::move(pts);
    shapeChanged();
}

void PolygonCollider2D::buildPieces(std::vector<Piece>& out, const LocalToBody& m) const {
    std::vector<Vec2> mapped;
    for (Vec2 p : points_) mapped.push_back(m(p + offset()));
    mapped = weld(mapped, true);
    // Adding no piece makes refreshShape warn and leave the collider without fixtures.
    if (mapped.size() < 3) return;
    if (signedArea(mapped) < 0.0f) std::reverse(mapped.begin(), mapped.end());
    if (acceptable(mapped)) {
        out.push_back({Piece::Polygon, {}, 0.0f, mapped});
        return;
    }
    // The split is kept with the outline it came from, so triangulation runs again only when the
    // mapped outline differs. Triangles too thin for Box2D are left out.
    if (mapped != splitOutline_) {
        splitPieces_.clear();
        for (auto& tri : triangulate(mapped))
            if (acceptable(tri)) splitPieces_.push_back({Piece::Polygon, {}, 0.0f, std::move(tri)});
        splitOutline_ = std::move(mapped);
    }
    out.insert(out.end(), splitPieces_.begin(), splitPieces_.end());
}

void EdgeCollider2D::setPoints(std::vector<Vec2> pts) {
    if (pts == points_) return;
    points_ = std::move(pts);
    shapeChanged();
}

void EdgeCollider2D::buildPieces(std::vector<Piece>& out, const LocalToBody& m) const {
    std::vector<Vec2> mapped;
    for (Vec2 p : points_) mapped.push_back(m(p + offset()));
    // Passing false keeps a last point that repeats the first, so the path A, B, C, A gives three
    // segments and closes. Fewer than two points give none.
    mapped = weld(mapped, false);
    // One two-sided segment per pair of neighbouring points.
    for (size_t i = 0; i + 1 < mapped.size(); ++i) out.push_back({Piece::Edge, {}, 0.0f, {mapped[i], mapped[i + 1]}});
}

}  // namespace eng
