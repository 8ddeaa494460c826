// What the UI reads from the player each frame, and where it comes from.
#pragma once

#include <memory>

#include "engine/core/math.h"

namespace eng {
class Engine;
}

namespace eng::ui {

struct UiInputFrame {
    bool pointerPresent = false;
    Vec2 pointer{};  // window pixels, origin at the bottom left, y up
    bool pointerHeld = false;
    bool pointerPressed = false;   // went down this frame
    bool pointerReleased = false;  // went up this frame
    Vec2 move{};                   // arrows, d-pad and stick, each axis -1..1 (y up)
    bool submit = false;           // pressed this frame
    bool cancel = false;           // pressed this frame
};

class UiInput {
public:
    virtual ~UiInput() = default;
    // Called once per frame, in the UI events step.
    virtual UiInputFrame read(Engine& engine) = 0;
};

// Input set from code (tests and tools): the next frame reads `next`; the press and release
// edges and submit and cancel last one frame.
class ScriptedUiInput final : public UiInput {
public:
    UiInputFrame next;
    UiInputFrame read(Engine&) override;
    // Helpers for the common steps.
    void pointerDown(Vec2 p);
    void pointerUp(Vec2 p);
    void click(Vec2 p) { pointerDown(p); }  // followed by pointerUp on a later frame
};

// The input layer's keys, controller buttons, axes "Move" and "Vertical" and mouse, when that layer
// is installed.
std::unique_ptr<UiInput> makeDeviceInput();

}  // namespace eng::ui
