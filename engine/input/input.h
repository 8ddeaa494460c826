// The input module: keys, controller buttons, the axes "Move" and "Vertical", the mouse and the cursor.
// Reached with engine.module<eng::Input>(). It reads its sources in Module::frameStart (step 1
// of the frame), so every edge and axis value holds for the whole frame, physics steps included.
//
// Sources: SDL events when `live` (windowed play; the window belongs to the drawing layer, whose
// keyboard and mouse events arrive through SDL's queue), and always the scripted frames queued
// in script(). Input is the only layer that polls SDL's event queue; other layers that need
// SDL events watch them with SDL_AddEventWatch. A quit event asks the engine to quit.
#pragma once

#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/input/input_script.h"
#include "engine/input/key.h"

namespace eng {

class SdlInput;

struct InputConfig {
    bool live = true;  // read SDL events, joysticks and the mouse (off in tests and headless runs)
};

class Input final : public Module {
public:
    static constexpr int kButtonCount = 20;     // "joystick button 0" .. "joystick button 19"
    static constexpr int kMouseButtonCount = 5; // 0 left, 1 right, 2 middle, 3 and 4 extra
    static constexpr float kDeadZone = 0.19f;   // |stick x| or |stick y| below this reads exactly 0
    // Controller buttons of the UI actions (raw joystick numbers; A and B on common pads).
    static constexpr int kSubmitButton = 0;
    static constexpr int kCancelButton = 1;

    Input(Engine& engine, InputConfig config = {});
    ~Input() override;

    // ---- keys: down / up in this frame, held now
    bool keyDown(Key k) const;
    bool keyUp(Key k) const;
    bool keyHeld(Key k) const;
    // Any key, mouse button or controller button held.
    bool anyKeyHeld() const;

    // ---- named buttons: "joystick button 0".."joystick button 19" (over every connected
    // joystick), and the UI actions "Submit" (Return, KeypadEnter, joystick button 0) and
    // "Cancel" (Escape, joystick button 1). An unknown name reads false and is logged once.
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    bool buttonHeld(std::string_view name) const;
    // Raw joystick button n (0..19) over every joystick.
    bool joystickButtonDown(int n) const;
    bool joystickButtonUp(int n) const;
    bool joystickButtonHeld(int n) const;

    // ---- axes: "Move" is -1..1 from the left stick's x and the d-pad's x (the d-pad wins when
    // pressed), the strongest over all controllers, with a dead zone that gives exactly 0.
    // "Vertical" is the same from the left stick's y and the d-pad's y, up positive.
    // An unknown axis name reads 0 and is logged once.
    float axis(std::string_view name) const;

    // Names of the connected controllers, in the order they were connected (may hold ""). Once a
    // scripted frame has set the list, the script's list is reported.
    const std::vector<std::string>& connectedControllers() const;

    // ---- mouse: position in pixels of the window, origin bottom-left, y up. The world point
    // under it is the drawing layer camera's screen-to-world conversion of this position.
    Vec2 mousePosition() const { return mouse_; }
    bool mouseButtonDown(int b) const;
    bool mouseButtonUp(int b) const;
    bool mouseButtonHeld(int b) const;

    // ---- cursor
    void setCursorVisible(bool visible);
    bool cursorVisible() const { return cursorVisible_; }

    // ---- scripted input, played back one frame per engine frame
    InputScript& script() { return script_; }
    bool live() const { return sdl_ != nullptr; }

    // Lets go of every held key and button (reporting their up edges in the current frame).
    void releaseAll();

    void frameStart() override;

    // ---- feeding state (the SDL reader and the script use these; tests may too)
    void pressKey(Key k);
    void releaseKey(Key k);
    void pressButton(int device, int n);
    void releaseButton(int device, int n);
    void pressMouse(int b);
    void releaseMouse(int b);
    void setStick(int device, float x);
    void setDpad(int device, int x);
    void setStickY(int device, float y);  // up positive
    void setDpadY(int device, int y);     // up positive
    void removeDevice(int device);
    void setMouse(Vec2 p) { mouse_ = p; }
    void setDeviceControllers(std::vector<std::string> names) { deviceControllers_ = std::move(names); }

private:
    struct Device {
        std::bitset<kButtonCount> held, down, up;
        float stick = 0.0f, stickY = 0.0f;
        int dpad = 0, dpadY = 0;
    };
    static constexpr int kScriptDevice = -1;  // the scripted controller
    enum class Edge { Down, Up, Held };  // pressed this frame, released this frame, held
    bool joystickButton(int n, Edge e) const;
    bool button(std::string_view name, Edge e) const;
    void applyScripted(const InputFrame& f);
    int parseButtonName(std::string_view name) const;  // -1: not a joystick button name
    void warnOnce(const std::string& what) const;

    Engine& engine_;
    std::unique_ptr<SdlInput> sdl_;
    InputScript script_;
    std::bitset<kKeyCount> keyHeld_, keyDown_, keyUp_;
    std::unordered_map<int, Device> devices_;
    std::bitset<kMouseButtonCount> mouseHeld_, mouseDown_, mouseUp_;
    Vec2 mouse_{};
    std::vector<std::string> deviceControllers_;  // from SDL
    std::optional<std::vector<std::string>> scriptedControllers_;
    bool cursorVisible_ = true;
    mutable std::vector<std::string> warned_;
};

// Input has no component types; kept for the common registration call.
void registerInputTypes();

}  // namespace eng
