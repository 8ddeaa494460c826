// Pointer-down and pointer-up handlers for any UI object, bound in the scene file like a
// button's onClick (press-and-hold controls on screen use them).
#pragma once

#include "engine/ui/action.h"
#include "engine/ui/events.h"

namespace eng::ui {

class PointerEvents : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    Action<> onPointerDownActions;
    Action<> onPointerUpActions;
    void onPointerDown(PointerEvent&) override { onPointerDownActions.invoke("onPointerDown"); }
    void onPointerUp(PointerEvent&) override { onPointerUpActions.invoke("onPointerUp"); }
    void onAttached() override;
    static void describe(TypeBuilder<PointerEvents>& t);
};

}  // namespace eng::ui
