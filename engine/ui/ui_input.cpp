/*
 * Produces one input snapshot per read, from a script or from the input module. Both sources fill
 * the same structure, so the UI handles them alike.
 */
#include "engine/ui/ui_input.h"

#include "engine/core/engine.h"

#ifdef ENGINE_UI_WITH_INPUT
#include "engine/input/input.h"
#endif

namespace eng::ui {

UiInputFrame ScriptedUiInput::read(Engine&) {
    // Copied before the one-frame flags are cleared, so this read still reports them. The pointer
    // position, held state and move carry over to the next read.
    UiInputFrame f = next;
    next.pointerPressed = next.pointerReleased = false;
    next.submit = next.cancel = false;
    return f;
}

void ScriptedUiInput::pointerDown(Vec2 p) {
    next.pointerPresent = true;
    next.pointer = p;
    next.pointerHeld = true;
    next.pointerPressed = true;
}

void ScriptedUiInput::pointerUp(Vec2 p) {
    next.pointerPresent = true;
    next.pointer = p;
    next.pointerHeld = false;
    next.pointerReleased = true;
}

namespace {

class DeviceInput final : public UiInput {
public:
    UiInputFrame read(Engine& engine) override {
        UiInputFrame f;
#ifdef ENGINE_UI_WITH_INPUT
        Input* in = engine.module<Input>();
        // The default frame has no pointer present and no movement.
        if (!in) return f;
        f.pointerPresent = true;
        f.pointer = in->mousePosition();
        f.pointerHeld = in->mouseButtonHeld(0);
        f.pointerPressed = in->mouseButtonDown(0);
        f.pointerReleased = in->mouseButtonUp(0);
        // An arrow key overrides the axis. Opposite arrows cancel to 0, and the axis is then used.
        float x = static_cast<float>(in->keyHeld(Key::RightArrow)) - static_cast<float>(in->keyHeld(Key::LeftArrow));
        if (x == 0.0f) x = in->axis("Move");
        float y = static_cast<float>(in->keyHeld(Key::UpArrow)) - static_cast<float>(in->keyHeld(Key::DownArrow));
        if (y == 0.0f) y = in->axis("Vertical");
        f.move = {x, y};
        f.submit = in->buttonDown("Submit");
        f.cancel = in->buttonDown("Cancel");
#else
        (void)engine;
#endif
        return f;
    }
};

}  // namespace

std::unique_ptr<UiInput> makeDeviceInput() { return std::make_unique<DeviceInput>(); }

}  // namespace eng::ui
