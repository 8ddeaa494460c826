/*
 * Keeps a raw number and derives the visible value from it on every read, by clamping to the range
 * and rounding if asked. Pointer, key and code input all end in changeTo(), which stores, moves
 * the visuals and then notifies. Changing a limit leaves the stored number alone: with 8 stored in
 * 0..10, lowering the maximum to 5 reads 5, and raising it back to 10 reads 8 again.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"

namespace eng::ui {

float Slider::clampValue(float v) const {
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    // Clamped again because rounding can leave the range: with an upper limit of 2.6, 2.6 rounds
    // to 3 and comes back to 2.6.
    if (whole_) v = std::clamp(roundHalfEven(v), lo, hi);
    return v;
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works below: from 10 to 0, value 7 gives
    // -3 / -10 = 0.3.
    if (max_ == min_) return 0.0f;
    return std::clamp((value() - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::changeTo(float v, bool notify) {
    if (!std::isfinite(v)) return;  // a NaN or infinite value would stick; keep the current one
    float old = value();
    value_ = clampValue(v);
    float now = value();
    // Runs before the handlers, so they find the fill and handle already moved.
    updateVisuals();
    if (notify && now != old) onValueChanged.invoke(now, "onValueChanged");
}

void Slider::setValue(float v) { changeTo(v, true); }
void Slider::setValueWithoutNotify(float v) { changeTo(v, false); }
void Slider::setNormalizedValue(float t) {
    if (std::isfinite(t)) setValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::setMinValue(float v) {
    if (!std::isfinite(v)) return;
    float old = value();
    min_ = v;
    if (value() != old) onValueChanged.invoke(value(), "onValueChanged");
    updateVisuals();
}

void Slider::setMaxValue(float v) {
    if (!std::isfinite(v)) return;
    float old = value();
    max_ = v;
    if (value() != old) onValueChanged.invoke(value(), "onValueChanged");
    updateVisuals();
}

void Slider::setWholeNumbers(bool on) {
    float old = value();
    whole_ = on;
    if (value() != old) onValueChanged.invoke(value(), "onValueChanged");
    updateVisuals();
}

float Slider::keyStep() const { return whole_ ? 1.0f : std::fabs(max_ - min_) * 0.1f; }

void Slider::onMove(MoveEvent& e) {
    if (e.direction == MoveDirection::Left || e.direction == MoveDirection::Right) {
        if (!canTakeFocus()) return;
        // Right moves towards max_, so for a range from 10 to 0 it subtracts, and the handle still
        // goes right.
        float sign = (e.direction == MoveDirection::Right) == (max_ >= min_) ? 1.0f : -1.0f;
        setValue(value() + sign * keyStep());
        return;
    }
    Selectable::onMove(e);
}

void Slider::onPointerDown(PointerEvent& e) {
    Selectable::onPointerDown(e);
    // Asked again because the base call does not report whether it accepted the press.
    if (canTakeFocus()) setFromPointer(e.position);
}

void Slider::onDrag(PointerEvent& e) {
    if (canTakeFocus()) setFromPointer(e.position);
}

void Slider::setFromPointer(Vec2 screenPoint) {
    UiRect* r = object().getComponent<UiRect>();
    if (!r || !r->canvas() || r->rect().width <= 0) return;
    Vec2 local;
    if (!r->canvasToLocal(r->canvas()->screenToCanvas(screenPoint), local)) return;
    // With a rect starting at -50 and 200 wide, local x 0 gives 50 / 200 = 0.25. Points past
    // either end are clamped by setNormalizedValue().
    setNormalizedValue((local.x - r->rect().x) / r->rect().width);
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    if (UiRect* f = fillRect.get()) {
        f->anchorMin.x = 0.0f;
        f->anchorMax.x = t;
    }
    if (UiRect* h = handleRect.get()) h->anchorMin.x = h->anchorMax.x = t;
}

// The rect references are public and can be assigned without a setter, so the anchors are
// refreshed here too.
void Slider::onAfterFrame() { updateVisuals(); }

void Slider::describe(TypeBuilder<Slider>& t) {
    describeSelectable(t);
    t.field("minValue", &Slider::min_);
    t.field("maxValue", &Slider::max_);
    t.field("wholeNumbers", &Slider::whole_);
    t.field("value", &Slider::value_);
    t.field("fillRect", &Slider::fillRect);
    t.field("handleRect", &Slider::handleRect);
    t.field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace eng::ui
