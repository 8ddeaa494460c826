/*
 * Asks for a rectangle when attached, and exposes the pointer-down and pointer-up action lists as
 * scene fields.
 */
#include "engine/ui/pointer_events.h"

#include "engine/ui/ui_rect.h"

namespace eng::ui {

void PointerEvents::onAttached() { requireRect(object()); }

void PointerEvents::describe(TypeBuilder<PointerEvents>& t) {
    t.field("onPointerDown", &PointerEvents::onPointerDownActions);
    t.field("onPointerUp", &PointerEvents::onPointerUpActions);
}

}  // namespace eng::ui
