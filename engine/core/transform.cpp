/*
 * Holds the matrix maths and the transform tree that places objects relative to their parents. A
 * transform stores local position, rotation and scale; world values are worked out on request by
 * walking up the parents, and world setters convert back into the parent's space. Nothing is
 * cached here: changes are stamped from two global counters, and other code asks whether a
 * transform or its ancestors have a newer stamp than one it remembers. One counter is for ordinary
 * changes, the other for silent pose writes.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"

namespace eng {

namespace {
// Shared by all transforms, so stamps from different ones can be compared and a single remembered
// value covers a whole parent chain.
unsigned long long g_stampClock = 0;
unsigned long long g_silentClock = 0;

float safeInv(float v) { return std::fabs(v) > 1e-20f ? 1.0f / v : 0.0f; }
}  // namespace

unsigned long long transformClock() { return g_stampClock; }
unsigned long long silentMoveClock() { return g_silentClock; }

// Builds translation * rotation * scale, stored by columns with the translation in m[12] to m[14].
// q must be of unit length or the result is also scaled. For a quarter turn about z, z = w =
// 0.7071, so m[0] is 0 and m[1] is s.x: the x axis turns onto y.
Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = (2 * (xy + wz)) * s.x;
    r.m[2] = (2 * (xz - wy)) * s.x;
    r.m[3] = 0;
    r.m[4] = (2 * (xy - wz)) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = (2 * (yz + wx)) * s.y;
    r.m[7] = 0;
    r.m[8] = (2 * (xz + wy)) * s.z;
    r.m[9] = (2 * (yz - wx)) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1;
    return r;
}

// Maps the box to -1..1 on each axis, looking down -z: z = -n gives -1 and z = -f gives 1. With l
// = 0 and r = 800, x = 800 gives 2 - 1 = 1. Opposite bounds must differ, or the divisions have a
// zero divisor. Entries not set here keep their defaults.
Mat4 Mat4::ortho(float l, float r, float b, float t, float n, float f) {
    Mat4 o;
    o.m[0] = 2.0f / (r - l);
    o.m[5] = 2.0f / (t - b);
    o.m[10] = -2.0f / (f - n);
    o.m[12] = -(r + l) / (r - l);
    o.m[13] = -(t + b) / (t - b);
    o.m[14] = -(f + n) / (f - n);
    return o;
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float n, float f) {
    Mat4 p;
    float tanHalf = std::tan(fovYDeg * kDeg2Rad * 0.5f);
    // Cleared first because m[15] has to be 0: together with m[11] = -1 that makes w equal to -z,
    // the divisor that shrinks distant points.
    for (float& v : p.m) v = 0;
    p.m[0] = 1.0f / (aspect * tanHalf);
    p.m[5] = 1.0f / tanHalf;
    p.m[10] = -(f + n) / (f - n);
    p.m[11] = -1.0f;
    p.m[14] = -(2.0f * f * n) / (f - n);
    return p;
}

// The right-hand matrix acts first on a point, so parent * local takes local coordinates to the
// parent's outer space.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // Divides by w for projections. A w close to zero returns the undivided values rather than
    // infinities.
    if (std::fabs(w) > 1e-20f && w != 1.0f) return {x / w, y / w, z / w};
    return {x, y, z};
}

// General inverse by cofactors, so it also handles projections: inv holds the transposed
// cofactors, and the determinant reuses four of them.
Mat4 Mat4::inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A matrix that cannot be inverted, such as one with a zero scale on some axis, yields a
    // default Mat4.
    if (std::fabs(det) < 1e-30f) return r;
    float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * invDet;
    return r;
}

// Stamps this transform alone. Children need no update, since changedSince looks up through their
// parents.
void Transform::touch() { stamp_ = ++g_stampClock; }

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touch();
}
void Transform::setLocalRotation(Quat q) {
    localRotation_ = q.normalized();
    touch();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    touch();
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->transformPoint(localPosition_);
}

// Normalized at each level so that rounding errors do not build up down a deep tree.
Quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    return (parent_->rotation() * localRotation_).normalized();
}

// Multiplies scales axis by axis and ignores rotation between levels. A child turned a quarter
// about z under a parent scaled (2, 1, 1) still reports 2 on x, although its x axis now lies along
// the parent's unscaled y.
Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    return Vec3::scale(parent_->lossyScale(), localScale_);
}

// Scale, then rotate, then move, the same order as Mat4::trs, and then on through the parents.
Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 scaled = Vec3::scale(local, localScale_);
    Vec3 p = localRotation_ * scaled + localPosition_;
    return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint in reverse: the recursion removes the outermost ancestor first, then this
// transform's move, rotation and scale.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    Vec3 unrot = localRotation_.inverse() * (p - localPosition_);
    // A zero scale gives 0 on that axis rather than infinity or NaN.
    return {unrot.x * safeInv(localScale_.x), unrot.y * safeInv(localScale_.y), unrot.z * safeInv(localScale_.z)};
}

// With a parent at x = 10 and scale 2, setting world x = 14 stores local x = (14 - 10) / 2 = 2.
void Transform::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    touch();
}

void Transform::setRotation(Quat q) {
    localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
    touch();
}

// Writes the pose without touch, so changedSince does not report it for this transform or its
// children. Children do move along, so when there are some the silent counter records it for
// movedSilentlySince.
void Transform::setWorldPoseSilently(Vec3 p, Quat q) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
    if (!children_.empty()) silentStamp_ = ++g_silentClock;
}

Mat4 Transform::localToWorld() const {
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

// With a zero scale this gives a default matrix, while inverseTransformPoint zeroes just the
// affected axis.
Mat4 Transform::worldToLocal() const { return localToWorld().inverse(); }

Transform* Transform::parent() const { return parent_; }

// An index out of range throws std::out_of_range; a negative one does too, as the cast turns it
// into a huge value.
Transform& Transform::child(int i) const { return *children_.at(static_cast<size_t>(i)); }

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

bool Transform::changedSince(unsigned long long stamp) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t->stamp_ > stamp) return true;
    return false;
}

// Starts at the parent, unlike changedSince: a transform's own silent move does not count, just
// those that carried it along.
bool Transform::movedSilentlySince(unsigned long long silentStamp) const {
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t->silentStamp_ > silentStamp) return true;
    return false;
}

// Moves this transform to the end of the new parent's children, or makes it a root when parent is
// null. Without keepWorld the local values stay as they are, so the world pose may jump.
void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // refuse cycles
    // World values and the active state are read before relinking, as they depend on the old
    // parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    bool wasActive = owner_.activeInHierarchy();
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        localPosition_ = parent_ ? parent_->inverseTransformPoint(wp) : wp;
        localRotation_ = parent_ ? (parent_->rotation().inverse() * wr).normalized() : wr;
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // World scale 2 under a parent of scale 4 becomes local 0.5. A parent scale of zero gives
        // local 0 on that axis, so the old scale is not kept there.
        localScale_ = {ws.x * safeInv(ps.x), ws.y * safeInv(ps.y), ws.z * safeInv(ps.z)};
    }
    touch();
    // Called after the links are in place, so that the owner can compare its new active state with
    // the old one.
    owner_.hierarchyActivityMayHaveChanged(wasActive);
}

}  // namespace eng
