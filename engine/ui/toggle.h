// An on/off control. Clicks and submits flip it; setting the value from code calls the
// onValueChanged handlers only when the value changes. Its graphic (a check mark) shows while on.
#pragma once

#include "engine/ui/action.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    Action<bool> onValueChanged;
    Ref<Graphic> checkmark;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void onPointerClick(PointerEvent& e) override;
    void onSubmit() override;
    void onAfterFrame() override;
    static void describe(TypeBuilder<Toggle>& t);

private:
    void showCheckmark();
    bool isOn_ = false;
};

}  // namespace eng::ui
