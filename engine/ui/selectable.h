// Controls that can take the focus: interactable flag, explicit navigation links, selection,
// and the colour tint of their target graphic by state.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/ui/events.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

class Selectable;

// Where the focus goes from a control; copied, changed and set back as a value.
struct Navigation {
    enum class Mode { None, Explicit };
    Mode mode = Mode::Explicit;
    Ref<Selectable> up, down, left, right;
    Ref<Selectable> on(MoveDirection d) const;
    bool operator==(const Navigation&) const = default;
};

// Tint multiplied into the target graphic's colour when drawn (the colour itself stays).
struct ColorBlock {
    Color normal = Color::white();
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color selected{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Behaviour, public MoveHandler, public PointerDownHandler, public PointerUpHandler, public SelectHandler {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Interactable, enabled and on an active object: only then can it take the focus.
    bool canTakeFocus() const;

    const Navigation& navigation() const { return navigation_; }
    void setNavigation(const Navigation& n) { navigation_ = n; }

    Ref<Graphic> targetGraphic;  // tinted by state; none: the first graphic of the object
    ColorBlock colors;
    Graphic* graphic() const;

    // Takes the focus through the event system (nothing when it cannot take it).
    void select();
    bool isSelected() const;
    bool isPressed() const { return pressed_; }
    // The tint of the current state; `selected` is the event system's selected object.
    Color stateTint(const Object* selected) const;
    Color stateTint() const;

    // Default handling: follow the navigation link of the move.
    void onMove(MoveEvent& e) override;
    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;
    void onDisable() override { pressed_ = false; }

    void onAttached() override;
    void onDetaching() override;

protected:
    template <class T>
    static void describeSelectable(TypeBuilder<T>& t);
    bool interactable_ = true;
    Navigation navigation_;
    bool pressed_ = false;
};

template <class T>
void Selectable::describeSelectable(TypeBuilder<T>& t) {
    t.field("interactable", &Selectable::interactable_);
    t.field("navigation", &Selectable::navigation_);
    t.field("targetGraphic", &Selectable::targetGraphic);
    t.field("colors", &Selectable::colors);
}

}  // namespace eng::ui

namespace eng {

// {"mode": "explicit"|"none", "up": ref, "down": ref, "left": ref, "right": ref}; links left out stay.
template <>
struct FieldCodec<ui::Navigation> {
    static bool load(ui::Navigation& n, const Json& j, LoadContext& ctx);
};
template <>
struct FieldCopy<ui::Navigation> {
    static void copy(ui::Navigation& dst, const ui::Navigation& src, const CopyMap& m);
};
// {"normal": colour, "pressed": ..., "selected": ..., "disabled": ...}
template <>
struct FieldCodec<ui::ColorBlock> {
    static bool load(ui::ColorBlock& c, const Json& j, LoadContext& ctx);
};

}  // namespace eng
