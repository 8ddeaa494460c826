/*
 * Turns pointer and move events into focus changes, and reads the focus back to choose a tint. The
 * event system holds the selected object, so a control stores just its own pressed flag and
 * compares itself with that selection when asked. Moves follow explicit links, and canTakeFocus()
 * guards both ways in. The second half loads and copies the navigation and colour values.
 */
#include "engine/ui/selectable.h"

#include "engine/core/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_rect.h"

namespace eng::ui {

Ref<Selectable> Navigation::on(MoveDirection d) const {
    if (mode != Mode::Explicit) return nullptr;
    switch (d) {
        case MoveDirection::Up: return up;
        case MoveDirection::Down: return down;
        case MoveDirection::Left: return left;
        case MoveDirection::Right: return right;
        default: return nullptr;
    }
}

// A component waiting for removal may still be enabled, so that is tested separately.
bool Selectable::canTakeFocus() const { return interactable_ && isActiveAndEnabled() && !removalPending(); }

void Selectable::select() {
    if (EventSystem* es = EventSystem::find(engine())) es->setSelected(&object());
}

bool Selectable::isSelected() const {
    EventSystem* es = EventSystem::find(engine());
    return es && es->selected() == &object();
}

// The order of the tests is the priority. A pointer press also selects the control, so while held
// it shows the pressed tint, and after release the selected one.
Color Selectable::stateTint(const Object* selected) const {
    if (!interactable_) return colors.disabled;
    if (pressed_) return colors.pressed;
    if (selected == &object()) return colors.selected;
    return colors.normal;
}

Color Selectable::stateTint() const {
    EventSystem* es = EventSystem::find(engine());
    // Without an event system null is passed, which matches no object, so the selected tint cannot
    // be chosen.
    return stateTint(es ? es->selected() : nullptr);
}

void Selectable::onMove(MoveEvent& e) {
    Ref<Selectable> next = navigation_.on(e.direction);
    // A control that cannot take the focus stops the move there: nothing is skipped over.
    if (next && next->canTakeFocus()) next->select();
}

void Selectable::onPointerDown(PointerEvent&) {
    if (!canTakeFocus()) return;
    pressed_ = true;
    select();
}

// Clears the flag without asking canTakeFocus(), so a control made non-interactable during a press
// does not stay pressed.
void Selectable::onPointerUp(PointerEvent&) { pressed_ = false; }

void Selectable::onAttached() { requireRect(object()).addMember(this); }
void Selectable::onDetaching() { detachMember(*this); }

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    if (UiRect* r = object().getComponent<UiRect>())
        for (Graphic* g : r->graphics())
            if (!g->removalPending()) return g;
    return nullptr;
}

}  // namespace eng::ui

namespace eng {

bool FieldCodec<ui::Navigation>::load(ui::Navigation& n, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) return false;
    // Works on a copy, so a wrong type or unknown mode returns with n untouched.
    ui::Navigation out = n;
    if (j.contains("mode")) {
        if (!j["mode"].is_string()) return false;
        std::string m = j["mode"].get<std::string>();
        if (m == "explicit") out.mode = ui::Navigation::Mode::Explicit;
        else if (m == "none") out.mode = ui::Navigation::Mode::None;
        else return false;
    }
    bool ok = true;
    // The load stands before "&& ok" so that one bad link does not stop the later ones from
    // loading. The good links are still stored, with false returned.
    for (auto [key, ref] : {std::pair{"up", &out.up}, {"down", &out.down}, {"left", &out.left}, {"right", &out.right}})
        if (j.contains(key)) ok = FieldCodec<Ref<ui::Selectable>>::load(*ref, j[key], ctx) && ok;
    n = out;
    return ok;
}

// Links are copied one by one because each must pass through the Ref copier with the map; a plain
// struct assignment would bypass it.
void FieldCopy<ui::Navigation>::copy(ui::Navigation& dst, const ui::Navigation& src, const CopyMap& m) {
    dst.mode = src.mode;
    FieldCopy<Ref<ui::Selectable>>::copy(dst.up, src.up, m);
    FieldCopy<Ref<ui::Selectable>>::copy(dst.down, src.down, m);
    FieldCopy<Ref<ui::Selectable>>::copy(dst.left, src.left, m);
    FieldCopy<Ref<ui::Selectable>>::copy(dst.right, src.right, m);
}

bool FieldCodec<ui::ColorBlock>::load(ui::ColorBlock& c, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) return false;
    ui::ColorBlock out = c;
    bool ok = true;
    for (auto [key, col] : {std::pair{"normal", &out.normal}, {"pressed", &out.pressed},
                            {"selected", &out.selected}, {"disabled", &out.disabled}})
        if (j.contains(key)) ok = FieldCodec<Color>::load(*col, j[key], ctx) && ok;
    // An unknown key fails the load but does not undo it: {"normal": valid, "hover": ...} stores
    // normal and returns false.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "normal" && it.key() != "pressed" && it.key() != "selected" && it.key() != "disabled")
            ok = false;
    c = out;
    return ok;
}

}  // namespace eng
