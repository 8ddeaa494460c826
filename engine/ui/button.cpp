/*
 * Clicks and submits both end in press(), which ignores them while the button cannot take the
 * focus.
 */
#include "engine/ui/button.h"

namespace eng::ui {

void Button::press() {
    if (!canTakeFocus()) return;
    onClick.invoke("onClick");
}

void Button::onPointerClick(PointerEvent&) { press(); }
void Button::onSubmit() { press(); }

void Button::describe(TypeBuilder<Button>& t) {
    describeSelectable(t);
    t.field("onClick", &Button::onClick);
}

}  // namespace eng::ui
