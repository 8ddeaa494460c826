// A horizontal slider between minValue and maxValue (either may be the larger), optionally in
// whole numbers. Values set from code or input are clamped (and rounded half to even), and the
// onValueChanged handlers run only when the value changes. Left and right change the value while
// it is selected; up and down follow the navigation links.
#pragma once

#include "engine/ui/action.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_rect.h"

namespace eng::ui {

class Slider : public Selectable, public DragHandler {
public:
    Action<float> onValueChanged;
    Ref<UiRect> fillRect;    // stretched from the left edge to the value
    Ref<UiRect> handleRect;  // placed at the value

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    float value() const { return clampValue(value_); }
    float normalizedValue() const;
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);
    void setValue(float v);
    void setValueWithoutNotify(float v);
    void setNormalizedValue(float t);
    // The value changes by this much per left or right move.
    float keyStep() const;

    void onMove(MoveEvent& e) override;
    void onPointerDown(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onAfterFrame() override;
    static void describe(TypeBuilder<Slider>& t);

private:
    float clampValue(float v) const;
    void changeTo(float v, bool notify);
    void setFromPointer(Vec2 screenPoint);
    void updateVisuals();
    float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
    bool whole_ = false;
};

}  // namespace eng::ui
