// A button: a click or a submit while it is selected calls its onClick handlers, when it is
// interactable.
#pragma once

#include "engine/ui/action.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    Action<> onClick;
    // What a click does: the handlers run when the button is interactable and active.
    void press();
    void onPointerClick(PointerEvent& e) override;
    void onSubmit() override;
    static void describe(TypeBuilder<Button>& t);
};

}  // namespace eng::ui
