#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_rect.h"

namespace eng::ui {

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

std::array<Vec2, 4> PlacedGraphic::corners() const {
    return {toCanvas.apply({rect.x, rect.y}), toCanvas.apply({rect.xMax(), rect.y}),
            toCanvas.apply({rect.xMax(), rect.yMax()}), toCanvas.apply({rect.x, rect.yMax()})};
}

namespace {

Rect boundsOf(const Affine2& m, const Rect& r) {
    Vec2 pts[4] = {m.apply({r.x, r.y}), m.apply({r.xMax(), r.y}), m.apply({r.xMax(), r.yMax()}), m.apply({r.x, r.yMax()})};
    Vec2 lo = pts[0], hi = pts[0];
    for (Vec2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void LayoutPass::run(Canvas& canvas, Vec2 screen, CanvasLayout& out) {
    out.canvas = &canvas;
    out.graphics.clear();
    float scale = canvas.scaleWithScreenSize
                      ? canvasScaleFactor(screen, canvas.referenceResolution, canvas.matchWidthOrHeight)
                      : 1.0f;
    if (!(scale > 1e-6f)) scale = 1.0f;
    canvas.scale_ = scale;
    canvas.size_ = screen / scale;
    Object& root = canvas.object();
    UiRect& r = requireRect(root);
    r.rect_ = {-canvas.size_.x * 0.5f, -canvas.size_.y * 0.5f, canvas.size_.x, canvas.size_.y};
    r.toCanvas_ = Affine2::trs(canvas.size_ * 0.5f, 0.0f, {1, 1});
    r.canvas_ = &canvas;
    r.layoutStamp_ = transformClock();
    if (!root.activeInHierarchy()) return;
    visit(root, r.rect_, r.toCanvas_, Clip{}, canvas, out);

    // State tints of the controls, applied to the graphics they target.
    std::unordered_map<const Graphic*, Color> tints;
    for (auto* s : root.getComponentsInChildren<Selectable>())
        if (Graphic* g = s->graphic()) tints.emplace(g, s->stateTint());
    if (!tints.empty())
        for (auto& p : out.graphics)
            if (auto it = tints.find(p.graphic); it != tints.end()) p.tint = it->second;
}

void LayoutPass::visit(Object& o, const Rect& parentRect, const Affine2& parentToCanvas, Clip clip, Canvas& canvas,
                       CanvasLayout& out) {
    for (Transform* ct : o.transform().children()) {
        Object& c = ct->object();
        if (!c.activeSelf()) continue;
        Vec3 lp = ct->localPosition();
        Vec3 ls = ct->localScale();
        UiRect* r = c.getComponent<UiRect>();
        RectPlacement place = r ? placeRect(parentRect, r->anchorMin, r->anchorMax, r->pivot, r->sizeDelta, lp.xy())
                                : placeRect(parentRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, lp.xy());
        Affine2 toCanvas = parentToCanvas * Affine2::trs(place.pivotPosition, ct->localRotation().zAngle(), {ls.x, ls.y});
        if (r) {
            r->layoutStamp_ = transformClock();
            r->rect_ = place.local;
            r->toCanvas_ = toCanvas;
            r->canvas_ = &canvas;
        }
        bool visible = std::fabs(toCanvas.determinant()) > 1e-12f;
        if (visible)
            for (auto& comp : c.components()) {
                auto* g = dynamic_cast<Graphic*>(comp.get());
                if (!g || !g->enabled() || g->removalPending()) continue;
                out.graphics.push_back({g, toCanvas, place.local, clip.on, clip.rect, Color::white()});
            }
        Clip inner = clip;
        if (r && r->clipChildren) {
            Rect b = boundsOf(toCanvas, place.local);
            inner.rect = clip.on ? intersect(clip.rect, b) : b;
            inner.on = true;
        }
        visit(c, place.local, toCanvas, inner, canvas, out);
    }
}

}  // namespace eng::ui
