// 3D colliders (sphere and oriented box) and the queries against them: a ray cast and a sphere
// overlap. No dynamics: the colliders follow their objects' transforms and are tested one by
// one, which suits the handful of 3D obstacles a 2D scene may hold.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace eng {

class Collider3D : public Behaviour {
public:
    ~Collider3D() override;
    bool isTrigger = false;
    Vec3 center;  // in the object's local space
    uint32_t id() const { return serial_; }

    // Ray against the shape as it is in the world now; a ray starting inside the shape does not
    // hit it. Returns the distance along the unit direction, or a negative value for a miss.
    virtual float raycast(Vec3 origin, Vec3 unitDirection, float maxDistance) const = 0;
    // Whether the shape reaches into the sphere.
    virtual bool overlapsSphere(Vec3 c, float radius) const = 0;

    void onEnable() override;
    void onDisable() override;

private:
    uint32_t serial_ = 0;
    bool listed_ = false;
};

class SphereCollider final : public Collider3D {
public:
    float radius = 0.5f;  // times the largest component of the world scale
    float raycast(Vec3 origin, Vec3 unitDirection, float maxDistance) const override;
    bool overlapsSphere(Vec3 c, float radius) const override;
    static void describe(TypeBuilder<SphereCollider>& t);
};

class BoxCollider final : public Collider3D {
public:
    Vec3 size{1, 1, 1};  // full size in local units, turned and scaled with the object
    float raycast(Vec3 origin, Vec3 unitDirection, float maxDistance) const override;
    bool overlapsSphere(Vec3 c, float radius) const override;
    static void describe(TypeBuilder<BoxCollider>& t);
};

struct RaycastHit3D {
    bool hit = false;
    Collider3D* collider = nullptr;
    Object* object = nullptr;
    Vec3 point;
    float distance = 0.0f;
    explicit operator bool() const { return hit; }
};

class Physics3D : public Module {
public:
    explicit Physics3D(Engine&) {}
    static Physics3D& of(Engine& engine);

    // Closest hit along the ray (direction need not be unit length; zero hits nothing).
    RaycastHit3D raycast(Vec3 origin, Vec3 direction, float maxDistance = std::numeric_limits<float>::infinity(),
                         int32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide) const;
    // Enabled colliders on active objects reaching into the sphere, in collider id order.
    std::vector<Collider3D*> overlapSphereAll(Vec3 center, float radius, int32_t layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide) const;
    bool empty() const { return colliders_.empty(); }

    // engine-internal: the colliders register themselves while enabled
    void add(Collider3D& c);
    void remove(Collider3D& c);
    uint32_t nextSerial() { return ++serial_; }

private:
    bool accepts(const Collider3D& c, int32_t layerMask, QueryTriggers triggers) const;
    std::vector<Collider3D*> colliders_;  // in id order
    uint32_t serial_ = 0;
};

}  // namespace eng
