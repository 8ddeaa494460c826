/*
 * Does the arithmetic of the UI layout: affine maps between nested spaces, the placing of a
 * rectangle from its anchors, and the scale of a canvas.
 */
#include "engine/ui/geometry.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

Affine2 Affine2::trs(Vec2 t, float angleDeg, Vec2 s) {
    float r = angleDeg * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// The result applies o first and this map second, so parent * child takes a child's point into the
// parent's space.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

bool Affine2::inverse(Affine2& out) const {
    float det = determinant();
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
    float id = 1.0f / det;
    Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    out = r;
    return true;
}

RectPlacement placeRect(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta,
                        Vec2 anchoredPosition) {
    Vec2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vec2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    Vec2 span = hi - lo;
    Vec2 size = span + sizeDelta;
    // In a parent 100 wide starting at x 0, anchors 0 and 1, pivot 0.5 and sizeDelta -20 give a
    // width of 80 around x 50.
    Vec2 reference{lo.x + span.x * pivot.x, lo.y + span.y * pivot.y};
    RectPlacement p;
    p.pivotPosition = reference + anchoredPosition;
    p.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return p;
}

float canvasScaleFactor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    float m = std::clamp(std::isfinite(match) ? match : 0.0f, 0.0f, 1.0f);
    float lw = std::log2(screen.x / reference.x);
    float lh = std::log2(screen.y / reference.y);
    // A 2560x720 window on a 1280x720 reference has logarithms 1 and 0, so match 0.5 gives 2^0.5,
    // about 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

}  // namespace eng::ui
