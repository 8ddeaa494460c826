/*
 * Holds one flag that clicks, submits and code change, with the check mark's enabled state
 * following it.
 */
#include "engine/ui/toggle.h"

namespace eng::ui {

void Toggle::setIsOn(bool on) {
    // Stops a handler that sets the same value again from looping.
    if (on == isOn_) return;
    isOn_ = on;
    showCheckmark();
    onValueChanged.invoke(on, "onValueChanged");
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showCheckmark();
}

void Toggle::showCheckmark() {
    if (Graphic* g = checkmark.get()) g->setEnabled(isOn_);
}

void Toggle::onPointerClick(PointerEvent&) {
    if (canTakeFocus()) setIsOn(!isOn_);
}

void Toggle::onSubmit() {
    if (canTakeFocus()) setIsOn(!isOn_);
}

// Picks up a checkmark assigned directly, which passes through no setter.
void Toggle::onAfterFrame() { showCheckmark(); }

void Toggle::describe(TypeBuilder<Toggle>& t) {
    describeSelectable(t);
    t.field("isOn", &Toggle::isOn_);
    t.field("checkmark", &Toggle::checkmark);
    t.field("onValueChanged", &Toggle::onValueChanged);
}

}  // namespace eng::ui
