// A scroll view: a content rectangle moved inside a viewport by dragging or by its normalised
// position (0 at the left / bottom, 1 at the right / top). Elastic movement lets a drag pull the
// content past the edges with resistance and springs it back afterwards (on real time, so it
// works while the game is paused); clamped movement keeps it inside.
// Derived behaviours may override the move, click and drag handlers. A derived class that
// overrides onAfterFrame calls ScrollView::onAfterFrame() to keep the pull-back.
#pragma once

#include "engine/ui/events.h"
#include "engine/ui/ui_rect.h"

namespace eng::ui {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollView : public Behaviour, public DragHandler, public PointerClickHandler, public MoveHandler {
public:
    Ref<UiRect> content;
    Ref<UiRect> viewport;  // none: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the pull-back takes, roughly

    Vec2 normalizedPosition();
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }
    void setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }
    bool dragging() const { return dragging_; }

    void onMove(MoveEvent&) override {}
    void onPointerClick(PointerEvent&) override {}
    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;
    void onStart() override;
    void onAfterFrame() override;
    static void describe(TypeBuilder<ScrollView>& t);

private:
    UiRect* view();
    // The viewport's rectangle and the content's bounds, both in the viewport's space.
    bool measure(Rect& viewRect, Rect& contentBounds);
    // How far the content must move to sit inside the viewport.
    Vec2 offsetInside(const Rect& viewRect, const Rect& contentBounds) const;
    bool pointerInView(Vec2 screen, Vec2& local);
    void moveContentTo(Vec2 anchoredPosition);
    bool dragging_ = false;
    Vec2 dragStartPointer_{}, dragStartContent_{};
    Vec2 velocity_{};
};

// Moves `current` toward `target` like a critically damped spring taking about `smoothTime`.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace eng::ui

namespace eng {

// "unrestricted", "elastic" or "clamped"
template <>
struct FieldCodec<ui::MovementType> {
    static bool load(ui::MovementType& v, const Json& j, LoadContext& ctx);
};

}  // namespace eng
