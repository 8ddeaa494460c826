// Position, rotation and scale of an object, relative to its parent.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace eng {

class Object;

// The current value of the clock that stamps transform writes.
unsigned long long transformClock();
// Counts silent pose writes (see Transform::setWorldPoseSilently) to transforms with children:
// they move the children's world poses without a stamp.
unsigned long long silentMoveClock();

// Column-major 4x4 matrix (OpenGL layout).
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    static Mat4 ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
    static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;
    Mat4 inverse() const;  // general inverse; identity when singular
};

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    void translate(Vec3 d) { setPosition(position() + d); }

    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    Transform* parent() const;
    // Re-parents; keepWorld keeps the world position, rotation and (as far as possible) scale.
    void setParent(Transform* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& child(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;

    // Increases on every write to this transform; `changedSince` also looks at the parents.
    unsigned long long stamp() const { return stamp_; }
    bool changedSince(unsigned long long stamp) const;
    // Whether a parent's pose was set silently, moving this transform with it, after `silentStamp`
    // (a value of silentMoveClock()).
    bool movedSilentlySince(unsigned long long silentStamp) const;
    // Sets the world pose without counting it as a write by code (used by physics write-back).
    void setWorldPoseSilently(Vec3 position, Quat rotation);

private:
    friend class Object;
    friend class Engine;
    void touch();
    Object& owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned long long stamp_ = 0;
    unsigned long long silentStamp_ = 0;  // the last silent pose write while it had children
};

}  // namespace eng
