/*
 * Scrolls by changing the content's anchored position. measure brings the viewport and the content
 * into one space, and offsetInside turns them into the shift that would put the content back
 * inside. The drag handlers apply that shift during a drag, fully or with resistance, and
 * onAfterFrame applies it at other times, at once or as a spring. The two never compete, because
 * onAfterFrame leaves while dragging_ is set.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_module.h"

namespace eng::ui {

// The velocity carries over between calls, so the caller keeps one for each axis. A step of 0 or
// less changes nothing.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (dt <= 0.0f) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x), which keeps the motion stable at long time steps.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Moving from 0 to 10, a result of 10.5 has passed the target and becomes 10 with the velocity
    // cleared.
    if ((target - current > 0.0f) == (out > target)) {  // no overshoot
        out = target;
        velocity = 0.0f;
    }
    return out;
}

namespace {

// Turns a pull past the edge into the smaller stretch that is shown, with the same sign and always
// short of the view size: a pull of 100 in a view of 100 shows about 35.5.
float rubber(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / ((std::fabs(overStretch) * 0.55f / viewSize) + 1.0f)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

UiRect* ScrollView::view() {
    if (UiRect* v = viewport.get()) return v;
    return object().getComponent<UiRect>();
}

bool ScrollView::measure(Rect& viewRect, Rect& bounds) {
    UiRect* v = view();
    UiRect* c = content.get();
    if (!v || !c) return false;
    // onDrag moves the content and measures right after, so a stale layout is run again first;
    // otherwise the old rectangles would be read.
    if (!v->layoutCurrent() || !c->layoutCurrent())
        if (UiModule* m = engine().module<UiModule>()) m->layout();
    if (!v->canvas() || !c->canvas()) return false;
    Affine2 inv;
    if (!v->toCanvas().inverse(inv)) return false;
    // Takes content space to canvas space and on into the viewport's space, where the box around
    // the corners also covers rotated or scaled content.
    Affine2 m = inv * c->toCanvas();
    const Rect& r = c->rect();
    Vec2 pts[4] = {m.apply({r.x, r.y}), m.apply({r.xMax(), r.y}), m.apply({r.xMax(), r.yMax()}), m.apply({r.x, r.yMax()})};
    Vec2 lo = pts[0], hi = pts[0];
    for (Vec2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    viewRect = v->rect();
    bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

Vec2 ScrollView::offsetInside(const Rect& v, const Rect& c) const {
    auto axis = [](float vMin, float vSize, float cMin, float cSize, bool alignHigh) {
        if (cSize <= vSize) {
            // Content smaller than the view: its top (or left) edge stays at the view's.
            return alignHigh ? (vMin + vSize) - (cMin + cSize) : vMin - cMin;
        }
        // Larger content must cover the view. For a view from 0 to 100, content from 20 to 220
        // gives -20, and content from -150 to 50 gives 50.
        if (cMin > vMin) return vMin - cMin;
        if (cMin + cSize < vMin + vSize) return (vMin + vSize) - (cMin + cSize);
        return 0.0f;
    };
    Vec2 o{axis(v.x, v.width, c.x, c.width, false), axis(v.y, v.height, c.y, c.height, true)};
    if (!horizontal) o.x = 0;
    if (!vertical) o.y = 0;
    return o;
}

Vec2 ScrollView::normalizedPosition() {
    Rect v, c;
    if (!measure(v, c)) return {0, 0};
    auto axis = [](float vMin, float vSize, float cMin, float cSize) {
        float hidden = cSize - vSize;
        // With nothing hidden there is nothing to divide by, so the answer is one end or the
        // other.
        if (hidden <= 0.0f) return vMin > cMin ? 1.0f : 0.0f;
        // A view of 100 at 0 over content of 300 starting at -50 gives 50 / 200 = 0.25.
        return (vMin - cMin) / hidden;
    };
    return {axis(v.x, v.width, c.x, c.width), axis(v.y, v.height, c.y, c.height)};
}

void ScrollView::setNormalizedPosition(Vec2 p) {
    Rect v, c;
    UiRect* cr = content.get();
    if (!cr || !measure(v, c) || !std::isfinite(p.x) || !std::isfinite(p.y)) return;
    Vec2 shift{};
    // The reverse of normalizedPosition: the shift takes the content's low edge to where p asks
    // for it. A locked axis, or one with nothing hidden, stays put.
    if (horizontal && c.width > v.width) shift.x = (v.x - p.x * (c.width - v.width)) - c.x;
    if (vertical && c.height > v.height) shift.y = (v.y - p.y * (c.height - v.height)) - c.y;
    if (shift.x != 0 || shift.y != 0) moveContentTo(cr->anchoredPosition() + shift);
    // Ends any spring motion, which would otherwise carry on from the old position.
    velocity_ = {};
}

void ScrollView::moveContentTo(Vec2 p) {
    if (UiRect* c = content.get()) c->setAnchoredPosition(p);
}

bool ScrollView::pointerInView(Vec2 screen, Vec2& local) {
    UiRect* v = view();
    if (!v || !v->canvas()) return false;
    return v->canvasToLocal(v->canvas()->screenToCanvas(screen), local);
}

void ScrollView::onBeginDrag(PointerEvent& e) {
    UiRect* c = content.get();
    if (!c || !pointerInView(e.position, dragStartPointer_)) return;
    dragStartContent_ = c->anchoredPosition();
    dragging_ = true;
    velocity_ = {};
}

void ScrollView::onDrag(PointerEvent& e) {
    UiRect* c = content.get();
    Vec2 local;
    if (!dragging_ || !c || !pointerInView(e.position, local)) return;
    Vec2 delta = local - dragStartPointer_;
    // Worked out from the drag's start each time, not from the last event, so corrections made
    // below do not add up.
    Vec2 pos = dragStartContent_;
    if (horizontal) pos.x += delta.x;
    if (vertical) pos.y += delta.y;
    // The unlimited position is set first because measure reads the actual rectangles.
    moveContentTo(pos);
    if (movementType == MovementType::Unrestricted) return;
    Rect v, b;
    if (!measure(v, b)) return;
    Vec2 o = offsetInside(v, b);
    if (movementType == MovementType::Clamped) {
        moveContentTo(pos + o);
    } else {
        // Adding o reaches the edge, and taking away rubber(o) leaves the resisted part: 100 past
        // the edge in a view of 100, o is -100 and the content rests about 35.5 past it.
        moveContentTo({pos.x + o.x - rubber(o.x, v.width), pos.y + o.y - rubber(o.y, v.height)});
    }
}

void ScrollView::onEndDrag(PointerEvent&) { dragging_ = false; }

void ScrollView::onStart() {
    // Cuts off content that has scrolled out of the view.
    if (UiRect* v = view()) v->clipChildren = true;
}

void ScrollView::onAfterFrame() {
    UiRect* c = content.get();
    if (dragging_ || !c || movementType == MovementType::Unrestricted) return;
    Rect v, b;
    if (!measure(v, b)) return;
    Vec2 o = offsetInside(v, b);
    // Layout arithmetic leaves crumbs of about 1e-5 units: inside is inside.
    if (std::fabs(o.x) < 1e-3f) o.x = 0;
    if (std::fabs(o.y) < 1e-3f) o.y = 0;
    if (o.x == 0 && o.y == 0) {
        velocity_ = {};
        return;
    }
    Vec2 pos = c->anchoredPosition();
    Vec2 target = pos + o;
    if (movementType == MovementType::Clamped) {
        moveContentTo(target);
        return;
    }
    float dt = engine().time().unscaledDeltaTime();
    Vec2 next{smoothDamp(pos.x, target.x, velocity_.x, elasticity, dt), smoothDamp(pos.y, target.y, velocity_.y, elasticity, dt)};
    // The spring closes in ever more slowly, so the last hundredth of a unit is skipped.
    if (std::fabs(next.x - target.x) < 0.01f) next.x = target.x;
    if (std::fabs(next.y - target.y) < 0.01f) next.y = target.y;
    moveContentTo(next);
}

void ScrollView::describe(TypeBuilder<ScrollView>& t) {
    t.field("content", &ScrollView::content);
    t.field("viewport", &ScrollView::viewport);
    t.field("horizontal", &ScrollView::horizontal);
    t.field("vertical", &ScrollView::vertical);
    t.field("elasticity", &ScrollView::elasticity);
    t.field("movementType", &ScrollView::movementType);
}

}  // namespace eng::ui

namespace eng {

// An unknown name or a value that is not a string returns false and leaves v as it was.
bool FieldCodec<ui::MovementType>::load(ui::MovementType& v, const Json& j, LoadContext&) {
    if (!j.is_string()) return false;
    std::string m = j.get<std::string>();
    if (m == "unrestricted") v = ui::MovementType::Unrestricted;
    else if (m == "elastic") v = ui::MovementType::Elastic;
    else if (m == "clamped") v = ui::MovementType::Clamped;
    else return false;
    return true;
}

}  // namespace eng
