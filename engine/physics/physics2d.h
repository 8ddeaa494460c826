// The 2D physics module: the world, its settings, queries, and the per-step work
// (effectors, transforms pushed to bodies, world step, frozen axes, write-back, contact events).
//
// Reached with `engine.module<eng::Physics2D>()` (installed by app::makeEngine), or
// `Physics2D::of(engine)`, which installs it when absent.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/effectors2d.h"
#include "engine/physics/joints2d.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {

constexpr int32_t kAllLayers = -1;

// How one query treats trigger colliders.
enum class QueryTriggers { UseGlobal = 0, Collide = 1, Ignore = 2 };

// A ray or shape hit. Collider and object stay valid until the next removal point of the frame.
struct RaycastHit2D {
    bool hit = false;
    Collider* collider = nullptr;
    Object* object = nullptr;  // the collider's own object
    RigidBody2D* rigidBody = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0.0f;  // from the ray's origin, world units
    float fraction = 0.0f;  // of the ray's length
    explicit operator bool() const { return hit; }
};

class Physics2D : public Module {
public:
    explicit Physics2D(Engine& engine);
    ~Physics2D() override;
    // The engine's module, installed on first use.
    static Physics2D& of(Engine& engine);

    // ---- project settings
    Vec2 gravity() const;
    void setGravity(Vec2 g);
    // Whether queries report trigger colliders unless a query says otherwise (default on).
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }
    int velocityIterations = 8;
    int positionIterations = 3;

    // The 32x32 layer collision matrix (symmetric; every pair collides by default).
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;
    // Bit b set when `layer` collides with layer b.
    uint32_t layerCollisionMask(int layer) const;
    void setLayerCollisionMask(int layer, uint32_t mask);  // keeps the matrix symmetric

    // ---- queries (they first push transforms written by code to the bodies)
    // Closest hit along the ray; `direction` need not be unit length. A zero direction or a
    // non-positive distance hits nothing. A ray starting inside a shape does not hit that shape.
    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                         int32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every collider hit along the ray, nearest first (one hit per collider).
    std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction,
                                         float distance = std::numeric_limits<float>::infinity(),
                                         int32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Colliders overlapping the area, in collider id order; the single forms return the first.
    std::vector<Collider*> overlapCircleAll(Vec2 center, float radius, int32_t layerMask = kAllLayers,
                                            QueryTriggers triggers = QueryTriggers::UseGlobal);
    Collider* overlapCircle(Vec2 center, float radius, int32_t layerMask = kAllLayers,
                            QueryTriggers triggers = QueryTriggers::UseGlobal);
    // A box of full size `size`, rotated by `angleDeg` about its centre.
    std::vector<Collider*> overlapBoxAll(Vec2 center, Vec2 size, float angleDeg = 0.0f,
                                         int32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::UseGlobal);
    Collider* overlapBox(Vec2 center, Vec2 size, float angleDeg = 0.0f, int32_t layerMask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::UseGlobal);
    // The axis-aligned rectangle between two opposite corners.
    std::vector<Collider*> overlapAreaAll(Vec2 cornerA, Vec2 cornerB, int32_t layerMask = kAllLayers,
                                          QueryTriggers triggers = QueryTriggers::UseGlobal);
    std::vector<Collider*> overlapPointAll(Vec2 point, int32_t layerMask = kAllLayers,
                                           QueryTriggers triggers = QueryTriggers::UseGlobal);
    Collider* overlapPoint(Vec2 point, int32_t layerMask = kAllLayers,
                           QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Pushes transforms written by code (and pending component changes) to the world now.
    void syncTransforms();

    // One ray cast as it reached Box2D (benchmarks replay the casts of a frame on bare Box2D).
    struct RayRecord {
        Vec2 from, to;
        int32_t mask = 0;
        bool triggers = false;
        bool all = false;
    };
    // Every ray cast from now on is appended to `rays` (null stops recording).
    void setRayRecorder(std::vector<RayRecord>* rays) { rayRecorder_ = rays; }
    void recordRay(const RayRecord& r) {
        if (rayRecorder_) rayRecorder_->push_back(r);
    }

    // A body placed by code as the placement reached Box2D: benchmarks replay the placements
    // between the steps on bare Box2D.
    struct PlacementRecord {
        const void* body = nullptr;  // the Box2D body
        Vec2 position;
        float angle = 0.0f;  // radians
    };
    // Every placement from now on is appended to `placements` (null stops recording).
    void setPlacementRecorder(std::vector<PlacementRecord>* placements) { placementRecorder_ = placements; }
    void recordPlacement(const void* body, Vec2 position, float angle) {
        if (placementRecorder_) placementRecorder_->push_back({body, position, angle});
    }

    // A force or torque given a body by code as it reached Box2D (benchmarks replay them).
    struct ForceRecord {
        const void* body = nullptr;  // the Box2D body
        Vec2 force;
        Vec2 point;  // where the force acts when `atPoint`, else at the centre of mass
        bool atPoint = false;
        float torque = 0.0f;
    };
    // Every force and torque from now on is appended to `forces` (null stops recording).
    void setForceRecorder(std::vector<ForceRecord>* forces) { forceRecorder_ = forces; }
    void recordForce(const ForceRecord& f) {
        if (forceRecorder_) forceRecorder_->push_back(f);
    }

    // Called right before each world step, once the step's placements and velocity changes
    // (frozen axes included) are made: benchmarks record what each step starts from. Empty: none.
    void setBeforeStep(std::function<void()> hook) { beforeStep_ = std::move(hook); }

    // A mark of the world as it is now, for changedSince; 0 is "never looked".
    using ChangeStamp = uint64_t;
    // Whether what an overlap query of the area between the two corners finds, or where it lies,
    // may have changed since `stamp` was taken: a shape that moved over the area (in a step, or
    // placed by code), or any shape, body or collider made, removed, switched, refiltered or
    // reshaped anywhere. True when in doubt (a stamp of 0, or older than the notes kept); never
    // false when a query would find something else. `stamp` becomes now. Pending transform
    // writes are pushed first, as a query would.
    bool changedSince(ChangeStamp& stamp, Vec2 cornerA, Vec2 cornerB);
    // Whether the two colliders touch now (solid contact or trigger overlap).
    bool isTouching(const Collider& a, const Collider& b) const;

    // ---- Module slots
    void physicsStep(float dt) override;
    void layerChanged(Object& o) override;

    // ---- engine-internal (used by the physics components)
    struct World;
    World& world() { return *w_; }
    Engine& engine() { return engine_; }
    void markDirty() { dirty_ = true; }
    void flush();  // creates, attaches and refreshes everything pending
    uint32_t nextSerial() { return ++serial_; }

private:
    Engine& engine_;
    std::unique_ptr<World> w_;
    bool queriesHitTriggers_ = true;
    std::vector<RayRecord>* rayRecorder_ = nullptr;
    std::vector<PlacementRecord>* placementRecorder_ = nullptr;
    std::vector<ForceRecord>* forceRecorder_ = nullptr;
    std::function<void()> beforeStep_;
    bool dirty_ = true;
    uint32_t serial_ = 0;
};

// Registers the physics component types and their designer fields by name.
void registerPhysicsTypes();

}  // namespace eng
