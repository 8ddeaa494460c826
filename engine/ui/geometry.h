// 2D rectangles and affine maps for the UI layout, in canvas units (x right, y up).
#pragma once

#include "engine/core/math.h"

namespace eng::ui {

inline Vec2 rectMin(const Rect& r) { return {r.x, r.y}; }
inline Vec2 rectSize(const Rect& r) { return {r.width, r.height}; }
// Inclusive of every edge, so a point on the border of a rectangle counts as inside.
inline bool rectContains(const Rect& r, Vec2 p) { return p.x >= r.x && p.y >= r.y && p.x <= r.xMax() && p.y <= r.yMax(); }

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // Scale, then rotate (degrees, counter-clockwise), then translate.
    static Affine2 trs(Vec2 t, float angleDeg, Vec2 s);
    Affine2 operator*(const Affine2& o) const;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float determinant() const { return a * d - b * c; }
    // False (and `out` untouched) when the map squashes space, e.g. under a scale of 0.
    bool inverse(Affine2& out) const;
};

// Where a rectangle sits inside its parent's rectangle.
struct RectPlacement {
    Vec2 pivotPosition;  // the pivot, in the parent's space (the parent's pivot is the origin)
    Rect local;          // the rectangle in its own space (its pivot is the origin)
};

RectPlacement placeRect(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta,
                        Vec2 anchoredPosition);

// Canvas units per pixel scale: blends the width ratio (match 0) and the height ratio (match 1)
// on a logarithmic scale, so a window twice as wide and half as high at 0.5 keeps scale 1.
float canvasScaleFactor(Vec2 screenPixels, Vec2 referenceResolution, float match);

}  // namespace eng::ui
