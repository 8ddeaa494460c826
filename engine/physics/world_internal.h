// Inside the physics module: the Box2D world, the registered components, contact pairs and the
// event queue. Only the physics layer's own sources include this header.
#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/stable_list.h"
#include "engine/physics/physics2d.h"

namespace eng {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool finite(float f) { return std::isfinite(f); }
// Logs a refused non-finite value (Box2D must never see one) and returns false.
bool acceptFinite(bool ok, const Component& c, const char* what);

// A contact point as collected, oriented for the pair (normal from a toward b).
struct RawPoint {
    Vec2 point;
    float separation = 0.0f;
};

// Two colliders touching through one or more fixture contacts.
struct ContactPair {
    Collider* a = nullptr;  // the lower collider id
    Collider* b = nullptr;
    bool trigger = false;
    bool fresh = true;      // began in the step being delivered: no stay yet
    Vec2 velA, velB;        // body velocities when the pair began
    std::vector<b2Contact*> contacts;
};

struct ContactEvent {
    enum Kind { Begin, Stay, End } kind = Begin;
    uint64_t key = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    // Bodies and their objects as they were when the event arose (a collider being switched
    // off has already left its body when the event is delivered).
    RigidBody2D* bodyA = nullptr;
    RigidBody2D* bodyB = nullptr;
    Object* holderA = nullptr;
    Object* holderB = nullptr;
    bool trigger = false;
    Vec2 velA, velB;
    Vec2 normal;                   // from a toward b (begin events)
    std::vector<RawPoint> points;  // begin events
};

struct Physics2D::World : b2ContactListener, b2ContactFilter, b2DestructionListener {
    explicit World(Physics2D& owner);
    ~World() override;

    Physics2D& owner;
    // Places a body by code (recorded for the benchmarks' replays when asked).
    void place(b2Body* b, const b2Vec2& p, float angle) {
        owner.recordPlacement(b, fromB2(p), angle);
        b->SetTransform(p, angle);
    }
    b2World world;
    b2Body* ground = nullptr;  // static body at the origin for joints to a world point
    // Static bodies at the origin holding, in world coordinates, the fixtures of the colliders
    // without a body component, at most kSharedStaticFill colliders' worth each (Box2D searches
    // a body's fixture list to remove one, so one body for all would make unloading many
    // colliders quadratic). A collider moved or reshaped later gets its own static body.
    // (Not the joints' ground: a jointed body would not collide with what sits on it.)
    static constexpr size_t kSharedStaticFill = 256;
    std::unordered_map<b2Body*, size_t> sharedStatics;  // body -> fixtures on it
    b2Body* openStatic = nullptr;                        // where the next collider goes
    std::vector<b2Body*> roomyStatics;                   // bodies that fell below half full
    // Fixture-list entries Box2D walks to remove fixtures (at most, counted from each list's
    // length): the work of unloading, which grows with the number of colliders.
    unsigned long long fixtureSearchSteps = 0;
    StableList<RigidBody2D> bodies;
    StableList<Collider> colliders;
    std::vector<DistanceJoint2D*> joints;
    std::vector<AreaEffector2D*> effectors;
    uint32_t layerMasks[32];

    std::unordered_map<uint64_t, ContactPair> pairs;
    std::vector<uint64_t> pairOrder;  // touching pairs in the order they began
    std::vector<ContactEvent> events;
    // Buffers reused by every step.
    struct WriteItem {
        int depth;
        RigidBody2D* rb;
    };
    std::vector<WriteItem> writeItems;
    std::vector<RigidBody2D*> written;
    std::vector<ContactEvent> batch, ordered;
    bool delivering = false;
    bool stepping = false;
    unsigned long long pushedClock = ~0ull;  // transform clock at the last collider sync
    // Transform and silent-move clocks at the last body sync: while both stand still no body's
    // world pose can differ from the one last agreed, and queries skip the walk over the bodies.
    unsigned long long bodiesClock = ~0ull, bodiesSilentClock = ~0ull;

    // What changed where, for Physics2D::changedSince: the boxes of shapes that moved (swept over
    // a step; before and after a placement by code), each with the clock of its note, and the
    // clock of the last change of any other kind (shapes, bodies or colliders made, removed,
    // switched, refiltered or reshaped), after which every area counts as changed.
    struct MoveNote {
        b2AABB box;
        uint64_t clock;
    };
    std::vector<MoveNote> moves;
    uint64_t changeClock = 1;
    uint64_t structureClock = 1;
    uint64_t droppedUpTo = 0;  // notes up to this clock were dropped
    uint64_t seenRemovalMarks = 0;  // the engine's removal marks at the last look
    std::vector<b2Body*> awakeBefore;
    void noteStructure() { structureClock = ++changeClock; }
    // One note of the box around all of the body's shapes.
    void noteMoved(b2Body* body);

    // b2ContactListener
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    // b2ContactFilter
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    // b2DestructionListener
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    static void fillSides(ContactEvent& e);
    // An event of `kind` for the pair, with both sides filled in.
    static ContactEvent eventFor(ContactEvent::Kind kind, uint64_t key, const ContactPair& p);
    static const std::vector<Behaviour*>& receiversOf(Collider& c, Object& holder);
    static uint64_t pairKey(const Collider* a, const Collider* b);
    // Delivers queued events now unless a delivery is already running (it picks them up).
    void deliver(bool withStays);
    void deliverEvent(const ContactEvent& e, int side);

    // Components' Box2D objects.
    void createBody(RigidBody2D& rb);
    void destroyBody(RigidBody2D& rb);
    void applySettings(RigidBody2D& rb);
    void applyMass(RigidBody2D& rb);
    void attachCollider(Collider& c);
    // The body component a collider belongs to: on its object or the nearest ancestor.
    static RigidBody2D* holderOf(const Collider& c);
    void destroyFixtures(Collider& c);
    // A shared static body with room for one more collider, and whether a body is one.
    b2Body* sharedStaticWithRoom();
    bool isSharedStatic(const b2Body* b) const { return sharedStatics.count(const_cast<b2Body*>(b)) > 0; }
    void refreshShape(Collider& c);  // in place when the pieces keep their kinds
    void releaseCollider(Collider& c);  // fixtures and own static body
    void buildJoint(DistanceJoint2D& j);
    void destroyJoint(DistanceJoint2D& j);

    // Wakes the bodies whose shapes lie near a static body's shapes (after it moved or changed):
    // Box2D does not update contacts between a static and a sleeping body.
    // `before` holds the boxes the shapes had before the change.
    void wakeAround(b2Body* staticBody, const std::vector<b2AABB>& before = {});
    static std::vector<b2AABB> boxesOf(b2Body* body);
    static std::vector<b2AABB> boxesOf(const std::vector<b2Fixture*>& fixtures);
    void wakeAroundBoxes(const std::vector<b2AABB>& boxes);
    void pushTransforms();
    void pushBodyPoses();
    void writeBack();
    void applyEffectors(float dt);
};

// The world point of a body frame point, and back.
Vec2 bodyToWorld(const b2Body* b, Vec2 p);

}  // namespace eng
