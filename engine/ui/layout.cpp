/*
 * Turns a canvas's object tree into a flat list of placed graphics with their transforms, clip
 * rectangles and tints. LayoutPass::run sizes the canvas and its root rectangle, then visit walks
 * down the children, composing each transform with its parent's and adding a parent's graphics
 * before those of its children. Controls that tint a graphic on another object are set aside
 * during the walk and handled once the list is complete.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_rect.h"

namespace eng::ui {

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Runs from the lower left through the lower right, counter-clockwise while the transform does not
// mirror.
std::array<Vec2, 4> PlacedGraphic::corners() const {
    return {toCanvas.apply({rect.x, rect.y}), toCanvas.apply({rect.xMax(), rect.y}),
            toCanvas.apply({rect.xMax(), rect.yMax()}), toCanvas.apply({rect.x, rect.yMax()})};
}

namespace {

// The upright box around the transformed corners: a 2 by 2 square turned by 45 degrees gives one
// about 2.83 wide.
Rect boundsOf(const Affine2& m, const Rect& r) {
    Vec2 pts[4] = {m.apply({r.x, r.y}), m.apply({r.xMax(), r.y}), m.apply({r.xMax(), r.yMax()}), m.apply({r.x, r.yMax()})};
    Vec2 lo = pts[0], hi = pts[0];
    for (Vec2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Rectangles that do not meet give size 0, never a negative one: x 0..10 and 20..30 yield x 20,
// width 0.
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void LayoutPass::run(Canvas& canvas, Vec2 screen, CanvasLayout& out) {
    out.canvas = &canvas;
    out.graphics.clear();
    out.controls.clear();
    float scale = canvas.scaleWithScreenSize
                      ? canvasScaleFactor(screen, canvas.referenceResolution, canvas.matchWidthOrHeight)
                      : 1.0f;
    // Written as a negation so that NaN also falls back to 1, which keeps the division below
    // valid.
    if (!(scale > 1e-6f)) scale = 1.0f;
    canvas.scale_ = scale;
    // A 1920 by 1080 window at scale 1.5 is 1280 by 720 canvas units.
    canvas.size_ = screen / scale;
    Object& root = canvas.object();
    UiRect& r = requireRect(root);
    // The root's own space has its origin in the middle, and toCanvas_ shifts it by half the size:
    // at width 1280, x -640 maps to canvas x 0.
    r.rect_ = {-canvas.size_.x * 0.5f, -canvas.size_.y * 0.5f, canvas.size_.x, canvas.size_.y};
    r.toCanvas_ = Affine2::trs(canvas.size_ * 0.5f, 0.0f, {1, 1});
    r.canvas_ = &canvas;
    r.layoutStamp_ = transformClock();
    // The size and root rectangle are already up to date here; an inactive canvas just leaves the
    // lists empty.
    if (!root.activeInHierarchy()) return;
    EventSystem* es = EventSystem::find(canvas.engine());
    const Object* selected = es ? es->selected() : nullptr;
    visit(root, r.rect_, r.toCanvas_, Clip{}, canvas, selected, out);

    // Controls whose graphic lies on another object (a child, usually) tint it here.
    for (Selectable* sel : out.controls) {
        // Needs the full list, since the walk may reach a control before the object that holds its
        // graphic.
        Graphic* g = sel->graphic();
        for (auto& p : out.graphics)
            if (p.graphic == g) {
                p.tint = sel->stateTint(selected);
                break;
            }
    }
}

// parentRect is in the parent's own space, with its pivot as origin. The clip is passed by value,
// so one child's clipping does not reach its siblings.
void LayoutPass::visit(Object& o, const Rect& parentRect, const Affine2& parentToCanvas, Clip clip, Canvas& canvas,
                       const Object* selected, CanvasLayout& out) {
    for (Transform* ct : o.transform().children()) {
        Object& c = ct->object();
        // Checking the object's own flag is enough, as the walk enters only through active
        // parents. The whole subtree is skipped.
        if (!c.activeSelf()) continue;
        Vec3 lp = ct->localPosition();
        Vec3 ls = ct->localScale();
        UiRect* r = c.getComponent<UiRect>();
        if (r && r->canvasRoot_) continue;  // a canvas inside a canvas is laid out and drawn on its own
        // An object without a UiRect acts as a zero-sized rectangle at its parent's centre, moved
        // by its local position, so its children still get a place.
        RectPlacement place = r ? placeRect(parentRect, r->anchorMin, r->anchorMax, r->pivot, r->sizeDelta, lp.xy())
                                : placeRect(parentRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, lp.xy());
        Affine2 toCanvas = parentToCanvas * Affine2::trs(place.pivotPosition, ct->localRotation().zAngle(), {ls.x, ls.y});
        if (r) {
            r->layoutStamp_ = transformClock();
            r->rect_ = place.local;
            r->toCanvas_ = toCanvas;
            r->canvas_ = &canvas;
        }
        // A squashed element adds no graphics, but its rectangle is still stored and its children
        // are still visited.
        bool visible = std::fabs(toCanvas.determinant()) > 1e-12f;
        // This object's own graphics start at this index, which limits the tint search below to
        // them.
        size_t first = out.graphics.size();
        if (r && visible)
            for (Graphic* g : r->graphics())
                if (g->enabled() && !g->removalPending())
                    out.graphics.push_back({g, toCanvas, place.local, clip.on, clip.rect, Color::white()});
        static const std::vector<Selectable*> kNoControls;
        for (Selectable* sel : r ? r->controls() : kNoControls) {
            if (!sel->enabled() || sel->removalPending()) continue;
            Graphic* g = sel->graphic();
            if (!g) continue;
            if (&g->object() != &c) {
                out.controls.push_back(sel);
                continue;
            }
            for (size_t i = first; i < out.graphics.size(); ++i)
                if (out.graphics[i].graphic == g) out.graphics[i].tint = sel->stateTint(selected);
        }
        // Clipping starts with the children; this object's graphics were added with the outer
        // clip. A rotated element clips to its upright bounding box, narrowed by any clip already
        // in force.
        Clip inner = clip;
        if (r && r->clipChildren) {
            Rect b = boundsOf(toCanvas, place.local);
            inner.rect = clip.on ? intersect(clip.rect, b) : b;
            inner.on = true;
        }
        visit(c, place.local, toCanvas, inner, canvas, selected, out);
    }
}

}  // namespace eng::ui
