// 2D colliders: circle, box, polygon and edge chain.
//
// A collider belongs to the body on its own object, else to the nearest ancestor's body, else to
// a static body that follows its object. Sizes are in the object's local units times its world
// scale. Resizing changes the shape in place: contacts stay (no end and begin) and the body keeps
// its designer mass. Disabling removes the shape (end events follow); enabling restores it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

class b2Body;
class b2Fixture;

namespace eng {

class RigidBody2D;
class Physics2D;

// Engine-internal: maps a point of the collider's object space into its body's frame.
struct LocalToBody {
    Vec2 (*fn)(const void* ctx, Vec2 p);
    const void* ctx;
    Vec3 worldScale;
    Vec2 operator()(Vec2 p) const { return fn(ctx, p); }
};

class Collider : public Behaviour {
public:
    Collider();
    ~Collider() override;

    // A trigger reports overlaps (onTrigger...) and does not push; switching recreates the shape,
    // so the current contacts end and the overlaps begin again.
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o);
    // Used only by bodies with useAutoMass.
    float density() const { return density_; }
    void setDensity(float d);
    float friction() const { return friction_; }
    void setFriction(float f);
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);

    // The body this collider belongs to (null for a static collider without a body component).
    RigidBody2D* attachedRigidBody() const;
    // The object holding that body, or this collider's own object.
    Object& bodyObject() const;
    // True when the world point lies inside the shape as it is in the world now.
    bool overlapPoint(Vec2 worldPoint) const;
    // A number fixed at creation; queries return colliders ordered by it.
    uint32_t id() const { return serial_; }

    // ---- engine-internal
    void onAttached() override;
    void onDetaching() override;
    void onEnable() override;
    void onDisable() override;
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    int layer() const { return layer_; }

    // One convex piece or edge segment of this collider, in the body's local frame.
    struct Piece {
        enum Kind { Circle, Polygon, Edge } kind = Circle;
        Vec2 center;              // circle centre
        float radius = 0.0f;      // circle radius
        std::vector<Vec2> points; // polygon vertices (convex, counter-clockwise) or an edge's two ends
        bool operator==(const Piece&) const = default;
    };

protected:
    // Builds the pieces from the current settings; `toBody` maps a point of the object's local
    // frame into the body's frame (scale included), `scale` is the object's world scale.
    virtual void buildPieces(std::vector<Piece>& out, const LocalToBody& toBody) const = 0;
    void shapeChanged();  // a size setting changed: refresh the shape before the next step

private:
    friend class Physics2D;
    friend class RigidBody2D;
    Physics2D* physics_ = nullptr;
    RigidBody2D* body_ = nullptr;   // attached body component, null when static
    b2Body* b2body_ = nullptr;      // the Box2D body the fixtures sit on
    b2Body* ownStatic_ = nullptr;   // own static body when there is no body component
    std::vector<b2Fixture*> fixtures_;
    std::vector<Piece> pieces_;     // as last handed to Box2D
    Vec2 offset_;
    float density_ = 1.0f;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    bool trigger_ = false;
    bool wanted_ = false;      // enabled and active: fixtures should exist
    bool needsRebuild_ = true; // attachment or shape must be recomputed
    int layer_ = 0;
    uint32_t serial_ = 0;
    unsigned long long syncedStamp_ = 0;
    // The behaviours that hear this collider's events, as found when the two objects last
    // changed components (the body's object first, then the own object).
    std::vector<Behaviour*> receivers_;
    const Object* receiversHolder_ = nullptr;
    unsigned long long receiversOwnStamp_ = 0;
    unsigned long long receiversHolderStamp_ = 0;
};

class CircleCollider2D : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    static void describe(TypeBuilder<CircleCollider2D>& t);

protected:
    void buildPieces(std::vector<Piece>& out, const LocalToBody& toBody) const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider2D : public Collider {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 s);
    static void describe(TypeBuilder<BoxCollider2D>& t);

protected:
    void buildPieces(std::vector<Piece>& out, const LocalToBody& toBody) const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

// A closed polygon (convex or not; a non-convex one is split into triangles).
class PolygonCollider2D : public Collider {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> pts);
    static void describe(TypeBuilder<PolygonCollider2D>& t);

protected:
    void buildPieces(std::vector<Piece>& out, const LocalToBody& toBody) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    // The last outline split into pieces and its pieces: a body moving or turning hands the
    // same outline again, which is then not split a second time.
    mutable std::vector<Vec2> splitOutline_;
    mutable std::vector<Piece> splitPieces_;
};

// An open chain of line segments (level geometry); solid from both sides.
class EdgeCollider2D : public Collider {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> pts);
    static void describe(TypeBuilder<EdgeCollider2D>& t);

protected:
    void buildPieces(std::vector<Piece>& out, const LocalToBody& toBody) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace eng
