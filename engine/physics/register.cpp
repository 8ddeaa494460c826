// Scene-file names and designer fields of the physics components.
#include <string>

#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics3d.h"

namespace eng {

namespace {

// A field written through the component's setter, so that it takes effect on a live body too.
template <class T, class V, class S>
std::function<bool(T&, const Json&, LoadContext&)> via(S setter) {
    // The setter pointer is captured by value, so the returned function does not depend on this
    // call's frame and can be kept and run for any number of objects.
    return [setter](T& c, const Json& j, LoadContext& ctx) {
        // The value is decoded into a local, not into the component, so a failed load leaves the
        // component as it was.
        V v{};
        // Returning here skips the setter. The setter still applies its own checks to a value that
        // did decode, such as the finite test in RigidBody2D::setLinearDrag.
        if (!FieldCodec<V>::load(v, j, ctx)) return false;
        (c.*setter)(v);
        return true;
    };
}

// An enum field given by name ("Dynamic") or by number.
template <class T, class E, class S>
std::function<bool(T&, const Json&, LoadContext&)> named(S setter, std::initializer_list<std::pair<const char*, E>> names) {
    // The array behind an initializer_list lives only until the end of the caller's expression.
    // The loader runs later, so names and values are copied into a table that the lambda owns.
    std::vector<std::pair<std::string, E>> table;
    for (auto& n : names) table.emplace_back(n.first, n.second);
    return [setter, table](T& c, const Json& j, LoadContext&) {
        // A string is looked up only as a name: "1" does not count as the number 1.
        if (j.is_string()) {
            // Names must match exactly, including case: "Dynamic" is found, "dynamic" is not.
            for (auto& [n, e] : table)
                if (n == j.get<std::string>()) {
                    (c.*setter)(e);
                    return true;
                }
            // An unknown name fails the load without calling the setter, so the enum keeps its
            // former value.
            return false;
        }
        if (j.is_number_integer()) {
            // Numbers are checked against the table instead of being cast straight to the enum.
            // For bodyType, 0, 1 and 2 are listed and pass, while 3 or -1 match no entry and fall
            // through to the final return.
            long long v = j.get<long long>();
            for (auto& [n, e] : table)
                if (static_cast<long long>(e) == v) {
                    (c.*setter)(e);
                    return true;
                }
        }
        // Unlisted integers end here, as do values that are neither a string nor an integer, such
        // as null, booleans and lists.
        return false;
    };
}

// Constraints: a name, a number (bit set), or a list of names.
bool loadConstraints(RigidBody2D& rb, const Json& j, LoadContext&) {
    static const std::pair<const char*, Constraints2D> names[] = {
        {"None", Constraints2D::None},
        {"FreezePositionX", Constraints2D::FreezePositionX},
        {"FreezePositionY", Constraints2D::FreezePositionY},
        {"FreezePosition", Constraints2D::FreezePosition},
        {"FreezeRotation", Constraints2D::FreezeRotation},
        {"FreezeAll", Constraints2D::FreezeAll},
    };
    // Reads one entry, a number or a name. It writes out only on success.
    auto one = [&](const Json& x, Constraints2D& out) {
        if (x.is_number_integer()) {
            // Read wide so that the range test sees the number as written. Narrowed first to the
            // enum's uint8_t, 257 would become 1 and pass as FreezePositionX.
            long long v = x.get<long long>();
            // The three flag bits give 0 to 7. Combinations without a name are valid as well: 5 is
            // FreezePositionX (1) plus FreezeRotation (4).
            if (v < 0 || v > 7) return false;
            out = static_cast<Constraints2D>(v);
            return true;
        }
        if (!x.is_string()) return false;
        for (auto& [n, c] : names)
            if (x.get<std::string>() == n) {
                out = c;
                return true;
            }
        return false;
    };
    // Starting from None makes an empty list valid: it clears the constraints.
    Constraints2D total = Constraints2D::None;
    if (j.is_array()) {
        // Entries are joined with |, so order and repeats do not matter, and names and numbers may
        // be mixed: ["FreezePositionX", 4] gives 1 | 4 = 5. A list inside the list is refused by
        // one.
        for (const Json& x : j) {
            Constraints2D c;
            // One bad entry rejects the whole list. Nothing has reached the body yet, so no
            // partial set is applied.
            if (!one(x, c)) return false;
            total = total | c;
        }
    } else if (!one(j, total)) {
        return false;
    }
    // The setter is called once with the complete set, so a live body does not pass through
    // intermediate combinations.
    rb.setConstraints(total);
    return true;
}

// Adds the fields shared by the 2D colliders. The setters are members of Collider but are called
// on a T, so T must derive from Collider. Each describe calls this before adding its own shape
// fields.
template <class T>
void colliderFields(TypeBuilder<T>& t) {
    t.field("isTrigger", via<T, bool>(&Collider::setTrigger));
    t.field("offset", via<T, Vec2>(&Collider::setOffset));
    t.field("density", via<T, float>(&Collider::setDensity));
    t.field("friction", via<T, float>(&Collider::setFriction));
    t.field("bounciness", via<T, float>(&Collider::setBounciness));
}

}  // namespace

void RigidBody2D::describe(TypeBuilder<RigidBody2D>& t) {
    // The numbers accepted beside these names are the enum's own values, so renumbering BodyType
    // changes what a number in an existing scene file means.
    t.field("bodyType", named<RigidBody2D, BodyType>(&RigidBody2D::setBodyType, {{"Dynamic", BodyType::Dynamic},
                                                                                 {"Kinematic", BodyType::Kinematic},
                                                                                 {"Static", BodyType::Static}}));
    t.field("simulated", via<RigidBody2D, bool>(&RigidBody2D::setSimulated));
    // Independent of useAutoMass: the designer mass is stored even while the automatic mass is in
    // use, and takes effect again when that is switched off.
    t.field("mass", via<RigidBody2D, float>(&RigidBody2D::setMass));
    t.field("useAutoMass", via<RigidBody2D, bool>(&RigidBody2D::setUseAutoMass));
    t.field("linearDrag", via<RigidBody2D, float>(&RigidBody2D::setLinearDrag));
    t.field("angularDrag", via<RigidBody2D, float>(&RigidBody2D::setAngularDrag));
    t.field("gravityScale", via<RigidBody2D, float>(&RigidBody2D::setGravityScale));
    // Uses its own loader because named accepts a single listed value, while constraints can be
    // combined.
    t.field("constraints", std::function<bool(RigidBody2D&, const Json&, LoadContext&)>(&loadConstraints));
    t.field("collisionDetection",
            named<RigidBody2D, CollisionDetection>(&RigidBody2D::setCollisionDetection,
                                                   {{"Discrete", CollisionDetection::Discrete},
                                                    {"Continuous", CollisionDetection::Continuous}}));
    t.field("sleepingAllowed", via<RigidBody2D, bool>(&RigidBody2D::setSleepingAllowed));
}

void CircleCollider2D::describe(TypeBuilder<CircleCollider2D>& t) {
    colliderFields(t);
    t.field("radius", via<CircleCollider2D, float>(&CircleCollider2D::setRadius));
}

void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& t) {
    colliderFields(t);
    t.field("size", via<BoxCollider2D, Vec2>(&BoxCollider2D::setSize));
}

void PolygonCollider2D::describe(TypeBuilder<PolygonCollider2D>& t) {
    colliderFields(t);
    // The points are decoded as a whole vector and handed over in one call, so a list that fails
    // to decode does not replace the current shape.
    t.field("points", via<PolygonCollider2D, std::vector<Vec2>>(&PolygonCollider2D::setPoints));
}

void EdgeCollider2D::describe(TypeBuilder<EdgeCollider2D>& t) {
    colliderFields(t);
    t.field("points", via<EdgeCollider2D, std::vector<Vec2>>(&EdgeCollider2D::setPoints));
}

void DistanceJoint2D::describe(TypeBuilder<DistanceJoint2D>& t) {
    // The codec produces a Ref while the setter takes what r.get() returns, so the generic via
    // helper does not fit here.
    t.field("connectedBody", [](DistanceJoint2D& j, const Json& v, LoadContext& ctx) {
        Ref<RigidBody2D> r;
        if (!FieldCodec<Ref<RigidBody2D>>::load(r, v, ctx)) return false;
        j.setConnectedBody(r.get());
        return true;
    });
    t.field("anchor", via<DistanceJoint2D, Vec2>(&DistanceJoint2D::setAnchor));
    t.field("connectedAnchor", via<DistanceJoint2D, Vec2>(&DistanceJoint2D::setConnectedAnchor));
    // The distance given in a file is explicit unless autoConfigureDistance follows it.
    t.field("distance", via<DistanceJoint2D, float>(&DistanceJoint2D::setDistance));
    t.field("autoConfigureDistance", via<DistanceJoint2D, bool>(&DistanceJoint2D::setAutoConfigureDistance));
    t.field("maxDistanceOnly", via<DistanceJoint2D, bool>(&DistanceJoint2D::setMaxDistanceOnly));
    t.field("enableCollision", via<DistanceJoint2D, bool>(&DistanceJoint2D::setEnableCollision));
}

// These fields are bound straight to public data members. Loading one runs no setter, unlike the
// body, collider and joint fields above.
void AreaEffector2D::describe(TypeBuilder<AreaEffector2D>& t) {
    t.field("forceAngle", &AreaEffector2D::forceAngle);
    t.field("useGlobalAngle", &AreaEffector2D::useGlobalAngle);
    t.field("forceMagnitude", &AreaEffector2D::forceMagnitude);
    t.field("forceVariation", &AreaEffector2D::forceVariation);
    t.field("drag", &AreaEffector2D::drag);
    t.field("angularDrag", &AreaEffector2D::angularDrag);
    // Accepts "Rigidbody" or 0, and "Collider" or 1. Comparing a Json value with a literal of
    // another type is simply false, so no type test is needed first. Other values leave the target
    // unchanged and fail the load.
    t.field("forceTarget", [](AreaEffector2D& e, const Json& j, LoadContext&) {
        if (j == "Rigidbody" || j == 0) e.forceTarget = AreaEffector2D::ForceTarget::Rigidbody;
        else if (j == "Collider" || j == 1) e.forceTarget = AreaEffector2D::ForceTarget::Collider;
        else return false;
        return true;
    });
    t.field("useColliderMask", &AreaEffector2D::useColliderMask);
    t.field("colliderMask", &AreaEffector2D::colliderMask);
}

// Ties each component class to the string that names it in scene files. The string is independent
// of the C++ name: a class can be renamed freely, but changing the string breaks the files that
// use it.
void registerPhysicsTypes() {
    auto& r = TypeRegistry::instance();
    r.add<RigidBody2D>("RigidBody2D");
    r.add<CircleCollider2D>("CircleCollider2D");
    r.add<BoxCollider2D>("BoxCollider2D");
    r.add<PolygonCollider2D>("PolygonCollider2D");
    r.add<EdgeCollider2D>("EdgeCollider2D");
    r.add<DistanceJoint2D>("DistanceJoint2D");
    r.add<AreaEffector2D>("AreaEffector2D");
    r.add<SphereCollider>("SphereCollider");
    r.add<BoxCollider>("BoxCollider");
}

}  // namespace eng
