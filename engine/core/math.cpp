/*
 * Implements the quaternion, colour, interpolation and rounding functions behind the maths types.
 * Rotations are built as half-angle quaternions, combined by multiplication and applied to vectors
 * with cross products. Degenerate input, such as a zero direction or a quaternion of no length,
 * mostly falls back to the identity instead of spreading NaN.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cfenv>
#include <climits>

namespace eng {

// A quaternion stores the sine and cosine of half the angle: 90 degrees about z gives (0, 0,
// 0.7071, 0.7071).
Quat Quat::angleAxis(float deg, Vec3 axis) {
    Vec3 n = axis.normalized();
    float h = deg * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return Quat{n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    // z first, then x, then y (the usual convention of 3D engines).
    Quat qx = angleAxis(xDeg, {1, 0, 0});
    Quat qy = angleAxis(yDeg, {0, 1, 0});
    Quat qz = angleAxis(zDeg, {0, 0, 1});
    return (qy * qx * qz).normalized();
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrLength() == 0.0f) return Quat{};
    // The order of the cross product sets the handedness: up +y and forward +z give right +x.
    Vec3 r = Vec3::cross(up, f).normalized();
    if (r.sqrLength() == 0.0f) {
        // `up` is parallel to `forward`: any right-angled up will do.
        r = Vec3::cross(std::fabs(f.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}, f).normalized();
    }
    Vec3 u = Vec3::cross(f, r);
    // Rotation matrix with columns r, u, f to a quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times the component it takes from the diagonal, chosen so that
    // the divisor stays well away from zero. Forward (0, 0, -1) with up +y has a diagonal of -1,
    // 1, -1, so the third branch runs with s = 4 and gives (0, 1, 0, 0), a half turn about y.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized(), b = to.normalized();
    if (a.sqrLength() == 0.0f || b.sqrLength() == 0.0f) return Quat{};
    float d = Vec3::dot(a, b);
    // For opposite directions the cross product and 1 + d both vanish, so the formula below has no
    // axis to offer. Any perpendicular axis serves; crossing with x fails when a lies along x,
    // hence the second try with y.
    if (d < -0.999999f) {
        Vec3 axis = Vec3::cross({1, 0, 0}, a);
        if (axis.sqrLength() < 1e-12f) axis = Vec3::cross({0, 1, 0}, a);
        return angleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::cross(a, b);
    // Normalising (cross, 1 + dot) halves the angle without trigonometry: x to y gives (0, 0, 1,
    // 1), which becomes 90 degrees about z.
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    // Written as a negated test so that a NaN length also gives the identity.
    if (!(n > 1e-12f)) return Quat{};
    return Quat{x / n, y / n, z / n, w / n};
}

// The right factor turns a vector first, which is why euler() puts qz last.
Quat Quat::operator*(const Quat& o) const {
    return Quat{w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x,
                w * o.w - x * o.x - y * o.y - z * o.z};
}

// Shortcut for q * v * inverse(q) that holds only for a unit quaternion; nothing is normalised
// here.
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): R = Ry * Rx * Rz.
    Quat q = normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey, ez;
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told
        // apart, so y takes the whole turn: euler(90, 30, 10) reads back as about (90, 20, 0).
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0.0f;
    }
    auto wrap = [](float d) {
        d = std::fmod(d, 360.0f);
        if (d < 0.0f) d += 360.0f;
        return d;
    };
    return {wrap(ex * kRad2Deg), wrap(ey * kRad2Deg), wrap(ez * kRad2Deg)};
}

float Quat::zAngle() const {
    Vec3 right = (*this) * Vec3{1, 0, 0};
    return std::atan2(right.y, right.x) * kRad2Deg;
}

uint32_t Color::toRGBA8() const {
    auto byte = [](float v) -> uint32_t {
        float c = clamp01(v);
        return static_cast<uint32_t>(c * 255.0f + 0.5f);
    };
    return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
}

float clamp01(float t) {
    if (!(t > 0.0f)) return 0.0f;  // also maps NaN to 0
    return t < 1.0f ? t : 1.0f;
}
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec2 lerp(Vec2 a, Vec2 b, float t) {
    t = clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
Vec3 lerp(Vec3 a, Vec3 b, float t) {
    t = clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
Color lerp(Color a, Color b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
float moveTowards(float current, float target, float maxDelta) {
    // Returning the target itself avoids overshoot and makes the end value exact: from 9 towards
    // 10 by 2 gives 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

bool approxEqual(Color a, Color b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}
bool approxEqual(Vec3 a, Vec3 b) { return (a - b).sqrLength() < 1e-10f; }
bool approxEqual(Vec2 a, Vec2 b) { return (a - b).sqrLength() < 1e-10f; }

float roundHalfEven(float v) {
    // nearbyint uses the current rounding mode, which is round-to-nearest-even by default.
    return std::nearbyint(v);
}
int roundToIntHalfEven(float v) {
    float r = roundHalfEven(v);
    if (!(r == r)) return 0;
    // Casting a float outside the int range is undefined, so the ends are caught first. The
    // literal rounds to 2147483648 as a float, the first value that does not fit.
    if (r >= 2147483647.0f) return INT_MAX;
    if (r <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(r);
}

}  // namespace eng
