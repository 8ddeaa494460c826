/*
 * Runs a Box2D world for the engine's components: it builds their bodies, shapes and joints,
 * carries poses both ways and reports contacts to behaviours. Changes mark the module dirty, and
 * flush builds what is pending. physicsStep then applies effectors, pushes transforms into Box2D,
 * steps, writes the poses back and delivers events. Box2D's contact callbacks only update the pair
 * table and queue events, since the world is locked during a step; deliver calls the handlers
 * afterwards. Each move is also noted with a rising clock, from which changedSince answers whether
 * an area may have changed.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/world_internal.h"

namespace eng {

bool acceptFinite(bool ok, const Component& c, const char* what) {
    if (!ok)
        log::warning(c.typeName() + " on \"" + c.object().name() + "\": ignored a non-finite " + what);
    return ok;
}

Vec2 bodyToWorld(const b2Body* b, Vec2 p) { return fromB2(b2Mul(b->GetTransform(), toB2(p))); }

// ---------------------------------------------------------------- world

Physics2D::World::World(Physics2D& o) : owner(o), world(b2Vec2(0.0f, -9.81f)) {
    // All bits set: every layer collides with every layer until setLayerCollision clears a bit.
    for (uint32_t& m : layerMasks) m = 0xFFFFFFFFu;
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetDestructionListener(this);
    b2BodyDef gd;
    gd.type = b2_staticBody;
    ground = world.CreateBody(&gd);
    sharedStaticWithRoom();  // the first shared static body, right after the ground
}

Physics2D::World::~World() {
    // Components still registered lose their Box2D objects with the world.
    for (RigidBody2D* rb : bodies) rb->body_ = nullptr, rb->physics_ = nullptr;
    // Components can outlive the world, so each pointer into it is cleared; a null physics_ is
    // what their own methods test before using it.
    for (Collider* c : colliders) {
        c->fixtures_.clear();
        c->b2body_ = c->ownStatic_ = nullptr;
        c->body_ = nullptr;
        c->physics_ = nullptr;
    }
    for (DistanceJoint2D* j : joints) j->joint_ = nullptr, j->physics_ = nullptr;
    for (AreaEffector2D* e : effectors) e->physics_ = nullptr;
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
}

uint64_t Physics2D::World::pairKey(const Collider* a, const Collider* b) {
    uint64_t x = a->id(), y = b->id();
    // Ordering the ids makes the key the same from either side: ids 7 and 3 give 3 in the high
    // half and 7 in the low half both times.
    if (x > y) std::swap(x, y);
    return (x << 32) | y;
}

ContactEvent Physics2D::World::eventFor(ContactEvent::Kind kind, uint64_t key, const ContactPair& p) {
    ContactEvent e;
    e.kind = kind;
    e.key = key;
    e.a = p.a;
    e.b = p.b;
    e.trigger = p.trigger;
    e.velA = p.velA;
    e.velB = p.velB;
    fillSides(e);
    return e;
}

void Physics2D::World::fillSides(ContactEvent& e) {
    // Bodies and holders are looked up when the event is queued, because the colliders may be
    // attached elsewhere by the time it is delivered.
    e.bodyA = e.a->body_;
    e.bodyB = e.b->body_;
    e.holderA = &e.a->bodyObject();
    e.holderB = &e.b->bodyObject();
}

static Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

bool Physics2D::World::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider* a = colliderOf(fa);
    Collider* b = colliderOf(fb);
    if (!a || !b || a == b) return false;
    // Reading one row is enough, as setLayerCollision keeps the table symmetric. For layers 2 and
    // 5 this tests bit 5 of row 2.
    return (layerMasks[a->layer_] >> b->layer_) & 1u;
}

void Physics2D::World::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* ca = colliderOf(fa);
    Collider* cb = colliderOf(fb);
    if (!ca || !cb || ca == cb) return;
    uint64_t key = pairKey(ca, cb);
    auto [it, inserted] = pairs.try_emplace(key);
    ContactPair& p = it->second;
    // Two colliders can touch through several fixtures, such as the triangles of a split polygon.
    // Each contact is kept, but only the first one starts the pair and queues a begin.
    p.contacts.push_back(contact);
    if (!inserted) return;
    // Side a is always the collider with the lower id, whichever fixture Box2D lists first; the
    // velocities and the normal below are swapped to match.
    bool swapped = ca->id() > cb->id();
    p.a = swapped ? cb : ca;
    p.b = swapped ? ca : cb;
    p.trigger = fa->IsSensor() || fb->IsSensor();
    // Holds back the stay in the first delivery after a step, so a pair gets its begin there and
    // its first stay one step later.
    p.fresh = true;
    b2Body* ba = (swapped ? fb : fa)->GetBody();
    b2Body* bb = (swapped ? fa : fb)->GetBody();
    // Read now because the solver will change them: relativeVelocity is to tell the speed of the
    // impact, not the speed after the bounce.
    p.velA = fromB2(ba->GetLinearVelocity());
    p.velB = fromB2(bb->GetLinearVelocity());
    pairOrder.push_back(key);

    ContactEvent e = eventFor(ContactEvent::Begin, key, p);
    if (!p.trigger) {
        b2WorldManifold wm;
        // The points are copied into the event, as the contact may have changed or been destroyed
        // before delivery. Sensors have no contact points, so triggers skip this.
        contact->GetWorldManifold(&wm);
        int n = contact->GetManifold()->pointCount;
        // Box2D's normal points from fixture A to fixture B; the flip makes it point from side a
        // to side b.
        e.normal = swapped ? -fromB2(wm.normal) : fromB2(wm.normal);
        for (int i = 0; i < n; ++i) e.points.push_back({fromB2(wm.points[i]), wm.separations[i]});
    }
    events.push_back(std::move(e));
}

void Physics2D::World::EndContact(b2Contact* contact) {
    Collider* ca = colliderOf(contact->GetFixtureA());
    Collider* cb = colliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    uint64_t key = pairKey(ca, cb);
    auto it = pairs.find(key);
    if (it == pairs.end()) return;
    ContactPair& p = it->second;
    auto& cs = p.contacts;
    cs.erase(std::remove(cs.begin(), cs.end(), contact), cs.end());
    // The pair lasts until its last contact ends. Box2D also calls this when a touching fixture is
    // destroyed or filtered out, so disabling a collider ends its pairs here.
    if (!cs.empty()) return;
    // Built before the erase, because p refers into the map entry that is about to go.
    ContactEvent e = eventFor(ContactEvent::End, key, p);
    events.push_back(std::move(e));
    pairs.erase(it);
    pairOrder.erase(std::remove(pairOrder.begin(), pairOrder.end(), key), pairOrder.end());
}

void Physics2D::World::SayGoodbye(b2Joint* joint) {
    auto* j = reinterpret_cast<DistanceJoint2D*>(joint->GetUserData().pointer);
    // Box2D calls this when a joint goes along with its body. The component must forget the
    // pointer, or it would destroy the joint a second time; dirty lets flush build it again.
    if (j && j->joint_ == joint) {
        j->joint_ = nullptr;
        j->dirty_ = true;
        owner.markDirty();
    }
}

void Physics2D::World::SayGoodbye(b2Fixture* fixture) {
    Collider* c = colliderOf(fixture);
    if (!c) return;
    auto& fs = c->fixtures_;
    // Called for fixtures that go with their body, not for those destroyed one by one. Removing
    // the pointer and asking for a rebuild lets the next flush attach the collider again.
    fs.erase(std::remove(fs.begin(), fs.end(), fixture), fs.end());
    c->needsRebuild_ = true;
    owner.markDirty();
}

// ---------------------------------------------------------------- contact delivery

namespace {

// Enabled, on an active object that is not marked for removal.
bool hears(const Behaviour* b) {
    return b->enabled() && !b->removalPending() && !b->object().removalPending() && b->object().activeInHierarchy();
}

void fillOtherSnapshot(Collision& col, Object& oo) {
    col.otherName = oo.name();
    col.otherTag = oo.tag();
    col.otherLayer = oo.layer();
    col.otherIsStatic = oo.isStatic();
}

}  // namespace

// The behaviours that hear about `c`: those of its body's object first, then those of its own
// object when that is another one; the physics components themselves are left out.
const std::vector<Behaviour*>& Physics2D::World::receiversOf(Collider& c, Object& holder) {
    Object& own = c.object();
    // The list stays valid while the holder and the component stamps of both objects are the same,
    // which saves a cast of every component for each event.
    if (c.receiversHolder_ == &holder && c.receiversOwnStamp_ == own.componentsStamp() &&
        c.receiversHolderStamp_ == holder.componentsStamp())
        return c.receivers_;
    c.receivers_.clear();
    auto add = [&](Object& o) {
        for (auto& comp : o.components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get()))
                if (!dynamic_cast<Collider*>(b) && !dynamic_cast<DistanceJoint2D*>(b) && !dynamic_cast<AreaEffector2D*>(b))
                    c.receivers_.push_back(b);
    };
    add(holder);
    if (&holder != &own) add(own);
    c.receiversHolder_ = &holder;
    c.receiversOwnStamp_ = own.componentsStamp();
    c.receiversHolderStamp_ = holder.componentsStamp();
    return c.receivers_;
}

void Physics2D::World::deliverEvent(const ContactEvent& e, int side) {
    Collider* own = side == 0 ? e.a : e.b;
    Collider* other = side == 0 ? e.b : e.a;
    Object* ownHolder = side == 0 ? e.holderA : e.holderB;
    Object* otherHolder = side == 0 ? e.holderB : e.holderA;
    const std::vector<Behaviour*>& cached = receiversOf(*own, *ownHolder);
    static constexpr unsigned kHooks[2][3] = {
        {kHookContactBegin, kHookContactStay, kHookContactEnd},
        {kHookTriggerBegin, kHookTriggerStay, kHookTriggerEnd},
    };
    // The table is indexed by the event kind, so its columns must keep the order of
    // ContactEvent::Kind.
    const unsigned hook = kHooks[e.trigger ? 1 : 0][e.kind];
    // Nothing is built for an event that no receiver's class handles.
    bool any = false;
    for (Behaviour* b : cached) any = any || ((b->hooks() & hook) && hears(b));
    if (!any) return;
    // A copy: handlers may add or remove components while the event goes round.
    std::vector<Behaviour*> receivers = cached;
    Engine& eng = owner.engine();
    if (e.trigger) {
        for (Behaviour* b : receivers) {
            // Tested again before each call, since an earlier handler of this same event may have
            // disabled or removed this behaviour.
            if (!(b->hooks() & hook) || !hears(b)) continue;
            switch (e.kind) {
                case ContactEvent::Begin: eng.guarded(b, "onTriggerBegin", [&] { b->onTriggerBegin(*other); }); break;
                case ContactEvent::Stay: eng.guarded(b, "onTriggerStay", [&] { b->onTriggerStay(*other); }); break;
                case ContactEvent::End: eng.guarded(b, "onTriggerEnd", [&] { b->onTriggerEnd(*other); }); break;
            }
        }
        return;
    }
    Collision col;
    col.collider = own;
    col.otherCollider = other;
    col.rigidBody = side == 0 ? e.bodyA : e.bodyB;
    col.otherRigidBody = side == 0 ? e.bodyB : e.bodyA;
    col.otherObject = otherHolder;
    Vec2 vOwn = side == 0 ? e.velA : e.velB;
    Vec2 vOther = side == 0 ? e.velB : e.velA;
    // How the other side moves as seen from the own one: own (0, -5) against a resting other gives
    // (0, 5).
    col.relativeVelocity = vOther - vOwn;
    fillOtherSnapshot(col, *otherHolder);
    auto addPoint = [&](Vec2 p, Vec2 nAB, float sep) {
        // The pair's normal points from a toward b; receivers get it pointing toward themselves.
        Vec2 n = side == 0 ? -nAB : nAB;
        col.contacts.push_back({p, n, sep, Ref<Collider>(own), Ref<Collider>(other)});
    };
    if (e.kind == ContactEvent::Begin) {
        for (const RawPoint& rp : e.points) addPoint(rp.point, e.normal, rp.separation);
    } else if (e.kind == ContactEvent::Stay) {
        // A stay reports the points as they are now. If the pair has ended since the event was
        // queued, the list stays empty.
        auto it = pairs.find(e.key);
        if (it != pairs.end())
            for (b2Contact* c : it->second.contacts) {
                if (!c->IsTouching()) continue;
                b2WorldManifold wm;
                c->GetWorldManifold(&wm);
                // Each contact has its own fixture order, so the direction of the normal is
                // settled for each one, not once for the pair.
                bool aFirst = colliderOf(c->GetFixtureA()) == e.a;
                Vec2 nAB = aFirst ? fromB2(wm.normal) : -fromB2(wm.normal);
                for (int i = 0; i < c->GetManifold()->pointCount; ++i)
                    addPoint(fromB2(wm.points[i]), nAB, wm.separations[i]);
            }
    }
    for (Behaviour* b : receivers) {
        if (!(b->hooks() & hook) || !hears(b)) continue;
        switch (e.kind) {
            case ContactEvent::Begin: eng.guarded(b, "onContactBegin", [&] { b->onContactBegin(col); }); break;
            case ContactEvent::Stay: eng.guarded(b, "onContactStay", [&] { b->onContactStay(col); }); break;
            case ContactEvent::End: eng.guarded(b, "onContactEnd", [&] { b->onContactEnd(col); }); break;
        }
    }
}

void Physics2D::World::deliver(bool withStays) {
    // A handler may call something that flushes. That inner call returns here, and its events wait
    // in the queue for the outer loop, so events never nest. During the step Box2D is locked and
    // no handler may run.
    if (delivering || stepping) return;
    delivering = true;
    bool stays = withStays;
    while (!events.empty() || stays) {
        batch.clear();
        // Swapping leaves an empty queue for events raised by the handlers; the loop goes round
        // until they raise no more.
        batch.swap(events);
        ordered.clear();
        // Begins go out first, then stays, then ends, so a pair that began and ended within one
        // batch is still reported in that order.
        for (auto& e : batch)
            if (e.kind == ContactEvent::Begin) ordered.push_back(std::move(e));
        if (stays) {
            // Walking pairOrder rather than the map sends the stays in the order in which the
            // pairs began.
            for (uint64_t key : pairOrder) {
                auto it = pairs.find(key);
                if (it == pairs.end()) continue;
                ContactPair& p = it->second;
                if (p.fresh) continue;
                const b2Body* ba = p.a->b2body_;
                const b2Body* bb = p.b->b2body_;
                // A pair with no awake body sends no stays; they resume when either side wakes.
                if (!(ba && ba->IsAwake()) && !(bb && bb->IsAwake())) continue;
                ContactEvent s = eventFor(ContactEvent::Stay, key, p);
                ordered.push_back(std::move(s));
            }
            for (auto& [key, p] : pairs) p.fresh = false;
            stays = false;
        }
        for (auto& e : batch)
            if (e.kind == ContactEvent::End) ordered.push_back(std::move(e));
        for (const ContactEvent& e : ordered) {
            // A begin or stay whose pair ended meanwhile still goes out: its end follows.
            deliverEvent(e, 0);
            deliverEvent(e, 1);
        }
    }
    delivering = false;
}

// ---------------------------------------------------------------- module

Physics2D::Physics2D(Engine& engine) : engine_(engine), w_(std::make_unique<World>(*this)) {}

Physics2D::~Physics2D() = default;

Physics2D& Physics2D::of(Engine& engine) {
    if (auto* p = engine.module<Physics2D>()) return *p;
    return engine.addModule<Physics2D>(engine);
}

Vec2 Physics2D::gravity() const { return fromB2(w_->world.GetGravity()); }
void Physics2D::setGravity(Vec2 g) { w_->world.SetGravity(toB2(g)); }

void Physics2D::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        log::warning("Physics2D: layer out of range 0..31 in setLayerCollision(" + std::to_string(a) + ", " +
                     std::to_string(b) + ")");
        return;
    }
    uint32_t& ma = w_->layerMasks[a];
    uint32_t& mb = w_->layerMasks[b];
    uint32_t oldA = ma, oldB = mb;
    if (collide) {
        // Both rows change together, as ShouldCollide reads only one of them: layers 2 and 5 set
        // bit 5 in row 2 and bit 2 in row 5. With a equal to b both references name the same
        // entry.
        ma |= 1u << b;
        mb |= 1u << a;
    } else {
        ma &= ~(1u << b);
        mb &= ~(1u << a);
    }
    if (ma == oldA && mb == oldB) return;
    w_->noteStructure();
    // Box2D does not filter existing contacts again by itself. Refilter makes it ask ShouldCollide
    // anew in the next step, which ends contacts that are no longer allowed and finds new ones.
    for (Collider* c : w_->colliders)
        if (c->layer_ == a || c->layer_ == b)
            for (b2Fixture* f : c->fixtures_) f->Refilter();
}

bool Physics2D::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (w_->layerMasks[a] >> b) & 1u;
}

uint32_t Physics2D::layerCollisionMask(int layer) const {
    if (layer < 0 || layer > 31) return 0;
    return w_->layerMasks[layer];
}

void Physics2D::setLayerCollisionMask(int layer, uint32_t mask) {
    if (layer < 0 || layer > 31) return;
    // Each bit goes through setLayerCollision so that the rows of the other layers follow. A mask
    // of binary 101 leaves the layer colliding with layers 0 and 2 only.
    for (int b = 0; b < 32; ++b) setLayerCollision(layer, b, (mask >> b) & 1u);
}

void Physics2D::layerChanged(Object& o) {
    for (Collider* c : w_->colliders)
        if (&c->object() == &o && c->layer_ != o.layer()) {
            w_->noteStructure();
            // layer_ is the copy that ShouldCollide reads, so it must be updated before the
            // fixtures are filtered again.
            c->layer_ = o.layer();
            for (b2Fixture* f : c->fixtures_) f->Refilter();
        }
}

void Physics2D::flush() {
    if (!dirty_) return;
    // Cleared before the work, so that anything marked dirty while building is picked up by the
    // next flush.
    dirty_ = false;
    World& w = *w_;
    // Bodies first, so that colliders find them; then shapes; then joints; then masses.
    for (RigidBody2D* rb : w.bodies)
        if (rb->wanted_ && !rb->body_) w.createBody(*rb);
    for (Collider* c : w.colliders)
        if (c->wanted_ && c->needsRebuild_) w.attachCollider(*c);
    for (size_t i = 0; i < w.joints.size(); ++i) {
        DistanceJoint2D* j = w.joints[i];
        if (j->wanted_ && j->dirty_) w.buildJoint(*j);
    }
    // Rebuilding can end contacts, and those events go out now. Stays belong to a step, so none
    // are sent here.
    w.deliver(false);
}

void Physics2D::syncTransforms() {
    flush();
    w_->pushTransforms();
    w_->deliver(false);
}

void Physics2D::World::noteMoved(b2Body* body) {
    b2AABB box;
    bool any = false;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            const b2AABB& a = f->GetAABB(i);
            if (!any) box = a;
            else box.Combine(a);
            any = true;
        }
    // Notes are appended with a rising clock, which keeps the list sorted for changedSince. A body
    // without fixtures covers no area and leaves no note.
    if (any) moves.push_back({box, ++changeClock});
}

bool Physics2D::changedSince(ChangeStamp& stamp, Vec2 a, Vec2 b) {
    syncTransforms();
    World& w = *w_;
    // A collider marked for removal drops out of queries at once, before its fixtures go.
    if (engine_.removalMarks() != w.seenRemovalMarks) {
        w.seenRemovalMarks = engine_.removalMarks();
        w.noteStructure();
    }
    ChangeStamp seen = stamp;
    // The stamp moves on whatever the answer is, so the next call asks only about later changes.
    stamp = w.changeClock;
    // True without looking at boxes for a first look (stamp 0), after a structural change, or when
    // notes newer than the stamp have already been dropped.
    if (seen == 0 || seen < w.structureClock || seen < w.droppedUpTo) return true;
    b2AABB area;
    area.lowerBound = b2Vec2(std::min(a.x, b.x), std::min(a.y, b.y));
    area.upperBound = b2Vec2(std::max(a.x, b.x), std::max(a.y, b.y));
    // Walks from the newest note back and stops at the first one already seen: with a stamp of 10
    // and clocks 8 to 12, only 12 and 11 are tested.
    for (auto it = w.moves.rbegin(); it != w.moves.rend() && it->clock > seen; ++it)
        if (b2TestOverlap(it->box, area)) return true;
    return false;
}

bool Physics2D::isTouching(const Collider& a, const Collider& b) const {
    // Answers from the pair table, so the order of the arguments does not matter and trigger
    // overlaps count as touching.
    return w_->pairs.count(World::pairKey(&a, &b)) > 0;
}

namespace {
// The Box2D body of `rb` when it has a frozen position axis (and which), else null.
b2Body* frozenAxes(const RigidBody2D& rb, bool& fx, bool& fy) {
    b2Body* b = rb.box2dBody();
    fx = hasFlag(rb.constraints(), Constraints2D::FreezePositionX);
    fy = hasFlag(rb.constraints(), Constraints2D::FreezePositionY);
    return b && b->IsEnabled() && (fx || fy) ? b : nullptr;
}
}  // namespace

void Physics2D::physicsStep(float dt) {
    World& w = *w_;
    // The move notes are kept for a while: a look older than the oldest kept counts as changed.
    if (w.moves.size() > 8192) {
        // Drops the older half: of 9000 notes the first 4500 go, and droppedUpTo becomes the clock
        // of the last one dropped.
        size_t drop = w.moves.size() / 2;
        w.droppedUpTo = w.moves[drop - 1].clock;
        w.moves.erase(w.moves.begin(), w.moves.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    flush();
    // Uses the pairs known from earlier contact updates; the forces take effect in the step below.
    w.applyEffectors(dt);
    w.pushTransforms();
    // Frozen axes: no velocity along them, no gravity while y is frozen; positions restored after.
    for (RigidBody2D* rb : w.bodies) {
        bool fx, fy;
        b2Body* b = frozenAxes(*rb, fx, fy);
        if (!b) continue;
        // The position to return to after the step, since contacts and joints can still push the
        // body along a frozen axis.
        rb->frozenAnchor_ = fromB2(b->GetPosition());
        b2Vec2 v = b->GetLinearVelocity();
        if ((fx && v.x != 0.0f) || (fy && v.y != 0.0f)) {
            if (fx) v.x = 0.0f;
            if (fy) v.y = 0.0f;
            b->SetLinearVelocity(v);
        }
    }
    // The bodies that may move in the step; after it their shapes' boxes are swept over the
    // step (where they were and where they are), and those boxes are what moved.
    w.awakeBefore.clear();
    for (b2Body* b = w.world.GetBodyList(); b; b = b->GetNext())
        if (b->IsAwake() && b->IsEnabled() && b->GetType() != b2_staticBody) w.awakeBefore.push_back(b);
    // Sorted by address for the binary search after the step.
    std::sort(w.awakeBefore.begin(), w.awakeBefore.end());
    if (beforeStep_) beforeStep_();
    w.stepping = true;
    w.world.Step(dt, velocityIterations, positionIterations);
    w.stepping = false;
    for (b2Body* b : w.awakeBefore) w.noteMoved(b);
    // Bodies that were asleep before the step but woken during it are not in the first list, so
    // their moves are noted here.
    for (b2Body* b = w.world.GetBodyList(); b; b = b->GetNext())
        if (b->IsAwake() && b->IsEnabled() && b->GetType() != b2_staticBody &&
            !std::binary_search(w.awakeBefore.begin(), w.awakeBefore.end(), b))
            w.noteMoved(b);
    for (RigidBody2D* rb : w.bodies) {
        bool fx, fy;
        b2Body* b = frozenAxes(*rb, fx, fy);
        if (!b) continue;
        b2Vec2 p = b->GetPosition();
        b2Vec2 v = b->GetLinearVelocity();
        // With x frozen at 2, a push to 2.03 is put back to 2 and the speed along x is cleared,
        // while y keeps its simulated value.
        if (fx) p.x = rb->frozenAnchor_.x, v.x = 0.0f;
        if (fy) p.y = rb->frozenAnchor_.y, v.y = 0.0f;
        if (p.x != b->GetPosition().x || p.y != b->GetPosition().y) {
            w.place(b, p, b->GetAngle());
            w.noteMoved(b);
        }
        if (v.x != b->GetLinearVelocity().x || v.y != b->GetLinearVelocity().y) b->SetLinearVelocity(v);
    }
    // Poses are written before delivery so that contact handlers read the transforms as they are
    // after the step.
    w.writeBack();
    w.deliver(true);
}

// ---------------------------------------------------------------- per-step helpers

void Physics2D::World::pushBodyPoses() {
    const unsigned long long clock = transformClock(), silent = silentMoveClock();
    for (RigidBody2D* rb : bodies) {
        b2Body* b = rb->body_;
        if (!b) continue;
        const Transform& t = rb->transform();
        // Only a write to the body's transform or a parent's, or a silent move of a parent, can
        // have changed its world pose since the last look.
        if (!t.changedSince(rb->poseCheckStamp_) && !t.movedSilentlySince(rb->poseCheckSilent_)) continue;
        rb->poseCheckStamp_ = clock;
        rb->poseCheckSilent_ = silent;
        Vec3 p = t.position();
        Quat q = t.rotation();
        // Equal to the pose last agreed with Box2D: the transform was touched but nothing has to
        // be placed.
        if (p == rb->syncedPosition_ && q == rb->syncedRotation_) continue;
        if (!finite(Vec2{p.x, p.y}) || !std::isfinite(q.z) || !std::isfinite(q.w)) {
            acceptFinite(false, *rb, "position");
            rb->syncedPosition_ = p;  // reported once per write
            rb->syncedRotation_ = q;
            continue;
        }
        rb->syncedPosition_ = p;
        rb->syncedRotation_ = q;
        rb->syncedAngle_ = q.zAngle() * kDeg2Rad;
        // Noted before and after placing, so that both the area left and the area entered count as
        // changed.
        noteMoved(b);
        if (b->GetType() != b2_staticBody) {
            place(b, b2Vec2(p.x, p.y), rb->syncedAngle_);
            // Placing a body does not wake it; one put in mid-air while asleep would hang there.
            b->SetAwake(true);
        } else {
            // Bodies sleeping on a static body would not notice it leaving. Its boxes are taken
            // before the move, so that sleepers around both the old and the new place can be
            // woken.
            auto before = boxesOf(b);
            place(b, b2Vec2(p.x, p.y), rb->syncedAngle_);
            wakeAround(b, before);
        }
        noteMoved(b);
    }
}

void Physics2D::World::pushTransforms() {
    // Bodies: a world pose differing from the one last agreed was placed by code or by a parent.
    unsigned long long clock = transformClock();
    // Bodies also look at silent moves, which can shift a child through its parent; the collider
    // pass below depends on the ordinary clock alone. With both clocks unchanged nothing is
    // scanned.
    if (clock != bodiesClock || silentMoveClock() != bodiesSilentClock) {
        bodiesClock = clock;
        bodiesSilentClock = silentMoveClock();
        pushBodyPoses();
    }
    // Colliders: scale, offset and child placement changes reshape; own static bodies follow.
    if (clock == pushedClock) return;
    pushedClock = clock;
    for (Collider* c : colliders) {
        if (c->fixtures_.empty() && !c->ownStatic_) continue;
        if (!c->transform().changedSince(c->syncedStamp_)) continue;
        c->syncedStamp_ = clock;
        if (c->ownStatic_) {
            Vec3 p = c->transform().position();
            float a = c->transform().rotation().zAngle() * kDeg2Rad;
            b2Vec2 bp = c->ownStatic_->GetPosition();
            // Skips the move, and the waking it brings, when only something else changed, such as
            // the scale; the shape is still refreshed below.
            if (bp.x != p.x || bp.y != p.y || c->ownStatic_->GetAngle() != a) {
                auto before = boxesOf(c->ownStatic_);
                noteMoved(c->ownStatic_);
                place(c->ownStatic_, b2Vec2(p.x, p.y), a);
                wakeAround(c->ownStatic_, before);
                noteMoved(c->ownStatic_);
            }
        }
        // A move in the hierarchy may have given the collider another body.
        if (holderOf(*c) != c->body_)
            attachCollider(*c);
        else
            refreshShape(*c);
    }
}

std::vector<b2AABB> Physics2D::World::boxesOf(b2Body* body) {
    std::vector<b2AABB> out;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) out.push_back(f->GetAABB(i));
    return out;
}

std::vector<b2AABB> Physics2D::World::boxesOf(const std::vector<b2Fixture*>& fixtures) {
    std::vector<b2AABB> out;
    for (b2Fixture* f : fixtures)
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) out.push_back(f->GetAABB(i));
    return out;
}

void Physics2D::World::wakeAroundBoxes(const std::vector<b2AABB>& boxes) {
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            b2Body* b = f->GetBody();
            // Works on bounding boxes, so a body that is merely near may be woken too. Returning
            // true lets the query go on to the next fixture.
            if (b->GetType() != b2_staticBody && !b->IsAwake()) b->SetAwake(true);
            return true;
        }
    } waker;
    for (const b2AABB& box : boxes) world.QueryAABB(&waker, box);
}

void Physics2D::World::wakeAround(b2Body* body, const std::vector<b2AABB>& before) {
    wakeAroundBoxes(before);
    wakeAroundBoxes(boxesOf(body));
}

void Physics2D::World::writeBack() {
    // Parents first, so that a child's world pose is written against its parent's new pose; a
    // child body is simulated on its own and does not follow a parent body moved by the world.
    using Item = WriteItem;
    std::vector<Item>& items = writeItems;
    items.clear();
    bool nested = false;
    for (RigidBody2D* rb : bodies) {
        b2Body* b = rb->body_;
        if (!b || b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        if (rb->constraints_ == Constraints2D::FreezeAll) continue;  // fully frozen: the transform leads
        // Counts the ancestors: 0 for a root object, and always more for a child than for its
        // parent, which makes it a valid sort key.
        int depth = 0;
        for (Transform* p = rb->transform().parent(); p; p = p->parent()) ++depth;
        nested = nested || depth > 0;
        items.push_back({depth, rb});
    }
    if (nested)
        std::stable_sort(items.begin(), items.end(), [](const Item& x, const Item& y) { return x.depth < y.depth; });
    written.clear();
    for (const Item& it : items) {
        RigidBody2D* rb = it.rb;
        b2Body* b = rb->body_;
        Transform& t = rb->transform();
        bool fx = hasFlag(rb->constraints_, Constraints2D::FreezePositionX);
        bool fy = hasFlag(rb->constraints_, Constraints2D::FreezePositionY);
        bool fr = hasFlag(rb->constraints_, Constraints2D::FreezeRotation);
        b2Vec2 bp = b->GetPosition();
        // Starts from the last agreed pose, so z and the frozen axes keep their values and only
        // the free axes take Box2D's result.
        Vec3 p = rb->syncedPosition_;
        if (!fx) p.x = bp.x;
        if (!fy) p.y = bp.y;
        Quat q = rb->syncedRotation_;
        float angle = b->GetAngle();
        if (!fr && angle != rb->syncedAngle_) {
            if (q.x == 0.0f && q.y == 0.0f) {
                // A turn about z alone as a quaternion uses half the angle: 90 degrees gives z and
                // w of about 0.707 each.
                float h = 0.5f * angle;
                q = Quat(0.0f, 0.0f, std::sin(h), std::cos(h));
            } else {
                // Keep any tilt about x and y; replace the angle about z.
                Vec3 e = q.eulerAngles();
                q = Quat::euler(e.x, e.y, angle * kRad2Deg);
            }
        }
        // Only a root may be skipped when its pose is unchanged. A child's body may have stood
        // still while the write to its parent carried its transform along, so it is written again.
        if (it.depth == 0 && p == rb->syncedPosition_ && q == rb->syncedRotation_) continue;
        t.setWorldPoseSilently(p, q);
        if (!fr) rb->syncedAngle_ = angle;
        written.push_back(rb);
    }
    // A separate pass, run when parents and children all have their final poses.
    for (RigidBody2D* rb : written) rb->notePose();
}

void Physics2D::World::applyEffectors(float dt) {
    if (effectors.empty()) return;
    Engine& eng = owner.engine();
    std::vector<b2Body*> done;
    for (AreaEffector2D* fx : effectors) {
        if (!fx->isActiveAndEnabled()) continue;
        // Emptied for each effector: a body overlapping through several colliders is pushed once
        // by this effector, and again by another one.
        done.clear();
        Object& host = fx->object();
        float angle = fx->forceAngle;
        // A force angle of 90 on an object turned by 30 degrees pushes toward 120 degrees in the
        // world.
        if (!fx->useGlobalAngle) angle += host.transform().rotation().zAngle();
        for (uint64_t key : pairOrder) {
            auto it = pairs.find(key);
            if (it == pairs.end()) continue;
            ContactPair& p = it->second;
            Collider* mine = nullptr;
            Collider* other = nullptr;
            if (&p.a->object() == &host && p.a->isTrigger()) mine = p.a, other = p.b;
            else if (&p.b->object() == &host && p.b->isTrigger()) mine = p.b, other = p.a;
            if (!mine) continue;
            RigidBody2D* rb = other->body_;
            if (!rb || !rb->body_ || rb->body_->GetType() != b2_dynamicBody) continue;
            // One bit per layer: a mask of 4 admits layer 2 only, and -1 has all bits set. A
            // collider refused here does not mark its body as done, so another collider of that
            // body can still admit it.
            if (fx->useColliderMask && !((static_cast<uint32_t>(fx->colliderMask) >> other->layer_) & 1u)) continue;
            b2Body* b = rb->body_;
            if (std::find(done.begin(), done.end(), b) != done.end()) continue;
            done.push_back(b);
            float mag = fx->forceMagnitude;
            // Drawn separately for each body, so bodies in the same area can get different pushes
            // in one step.
            if (fx->forceVariation != 0.0f) mag += eng.random().rangeFloat(-fx->forceVariation, fx->forceVariation);
            float rad = angle * kDeg2Rad;
            b2Vec2 f(std::cos(rad) * mag, std::sin(rad) * mag);
            if (fx->forceTarget == AreaEffector2D::ForceTarget::Collider && !other->fixtures_.empty()) {
                // The centre of the first fixture's bounding box stands for the collider's centre.
                // Away from the centre of mass, the force also turns the body.
                b2AABB box = other->fixtures_[0]->GetAABB(0);
                owner.recordForce({b, fromB2(f), fromB2(box.GetCenter()), true, 0.0f});
                b->ApplyForce(f, box.GetCenter(), true);
            } else {
                owner.recordForce({b, fromB2(f), {}, false, 0.0f});
                b->ApplyForceToCenter(f, true);
            }
            // The factor stays between 0 and 1 for any positive drag, so the velocity shrinks but
            // never reverses: a dt of 0.02 and a drag of 5 give 1 / 1.1, about 0.91. The force
            // applied above is not damped here, as it changes the velocity only in the step.
            if (fx->drag > 0.0f) b->SetLinearVelocity((1.0f / (1.0f + dt * fx->drag)) * b->GetLinearVelocity());
            if (fx->angularDrag > 0.0f)
                b->SetAngularVelocity(b->GetAngularVelocity() / (1.0f + dt * fx->angularDrag));
        }
    }
}

}  // namespace eng
