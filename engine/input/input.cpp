/*
 * Keeps what is held on keys, mouse buttons and controllers, and the edges seen in the current
 * frame. frameStart() clears the edges, then lets SDL and the script feed state through the same
 * press, release and set methods that other callers may use. Those methods record an edge only
 * when the held state really changes, and the queries just read the resulting bits. Controllers
 * live in one map by device number, with the scripted one as an extra entry, so button and axis
 * queries combine them all.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "engine/input/sdl_input.h"

namespace eng {

namespace {
size_t idx(Key k) { return static_cast<size_t>(k); }
// Guards every use of a Key as a bitset index, since bitset's operator[] does no range check.
// Scripted events cast plain ints to Key, so 0, negative or too large values can arrive here.
bool validKey(Key k) { return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeyCount; }
constexpr std::string_view kButtonPrefix = "joystick button ";

// NaN passes through std::clamp unchanged, so it is turned into 0 first; an infinite value also
// gives 0, not 1.
float clampStick(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

// One controller's value of an axis: the d-pad when pressed, else the stick past the dead zone.
float axisValue(float stick, int dpad) {
    if (dpad != 0) return static_cast<float>(dpad);
    // Works on the size of the deflection and puts the sign back with copysign. With a dead zone
    // of 0.19, a stick at -0.595 gives (0.595 - 0.19) / 0.81 = 0.5, returned as -0.5.
    float a = std::fabs(stick);
    // Outside the dead zone the rest of the travel is rescaled to 0..1, so the value grows
    // smoothly from 0 instead of jumping to the dead zone's edge.
    return a < Input::kDeadZone
               ? 0.0f
               : std::copysign(std::min(1.0f, (a - Input::kDeadZone) / (1.0f - Input::kDeadZone)), stick);
}
}  // namespace

Input::Input(Engine& engine, InputConfig config) : engine_(engine) {
    // Opened in the body because it is handed *this, whose members must already be constructed.
    // Without it sdl_ stays null, and live() and frameStart() go by that.
    if (config.live) sdl_ = SdlInput::open(*this, engine_);
}

// Defined here, where SdlInput is a complete type, as the unique_ptr to it needs for deletion.
Input::~Input() = default;

// ---------------------------------------------------------------- frame

void Input::frameStart() {
    // Edges must be cleared before either source is read, otherwise presses of this frame would be
    // lost. An edge fed between frames is wiped here too, while its held bit stays.
    keyDown_.reset();
    keyUp_.reset();
    mouseDown_.reset();
    mouseUp_.reset();
    for (auto& [id, d] : devices_) {
        d.down.reset();
        d.up.reset();
    }
    if (sdl_) sdl_->poll();
    // Runs after SDL, so a scripted mouse position replaces the live one, while presses from both
    // sources add up.
    if (!script_.empty()) applyScripted(script_.next());
}

void Input::applyScripted(const InputFrame& f) {
    for (const InputEvent& e : f.events) {
        switch (e.kind) {
            case InputEvent::Kind::KeyPress: pressKey(static_cast<Key>(e.code)); break;
            case InputEvent::Kind::KeyRelease: releaseKey(static_cast<Key>(e.code)); break;
            case InputEvent::Kind::ButtonPress: pressButton(kScriptDevice, e.code); break;
            case InputEvent::Kind::ButtonRelease: releaseButton(kScriptDevice, e.code); break;
            case InputEvent::Kind::MousePress: pressMouse(e.code); break;
            case InputEvent::Kind::MouseRelease: releaseMouse(e.code); break;
        }
    }
    // Unlike edges, these values are not reset by frameStart(): a stick set to 1 in one scripted
    // frame stays at 1 until a later frame sets it again.
    if (f.stick) setStick(kScriptDevice, *f.stick);
    if (f.dpad) setDpad(kScriptDevice, *f.dpad);
    if (f.stickY) setStickY(kScriptDevice, *f.stickY);
    if (f.dpadY) setDpadY(kScriptDevice, *f.dpadY);
    if (f.controllers) scriptedControllers_ = *f.controllers;
    if (f.mousePosition) mouse_ = *f.mousePosition;
}

// ---------------------------------------------------------------- feeding

void Input::pressKey(Key k) {
    if (!validKey(k) || keyHeld_[idx(k)]) return;  // key repeat is not a new press
    keyHeld_[idx(k)] = true;
    // A press and release within one frame leaves both edges set and held false, so a quick tap is
    // still seen.
    keyDown_[idx(k)] = true;
}

void Input::releaseKey(Key k) {
    if (!validKey(k) || !keyHeld_[idx(k)]) return;
    keyHeld_[idx(k)] = false;
    keyUp_[idx(k)] = true;
}

void Input::pressButton(int device, int n) {
    if (n < 0 || n >= kButtonCount) return;
    // Creates the device's entry on first use; the range check comes first, so a bad button number
    // adds no device.
    Device& d = devices_[device];
    if (d.held[n]) return;
    d.held[n] = true;
    d.down[n] = true;
}

void Input::releaseButton(int device, int n) {
    if (n < 0 || n >= kButtonCount) return;
    // Looks the device up without creating it, since an unknown device has nothing to let go of.
    auto it = devices_.find(device);
    if (it == devices_.end() || !it->second.held[n]) return;
    it->second.held[n] = false;
    it->second.up[n] = true;
}

void Input::pressMouse(int b) {
    if (b < 0 || b >= kMouseButtonCount || mouseHeld_[b]) return;
    mouseHeld_[b] = true;
    mouseDown_[b] = true;
}

void Input::releaseMouse(int b) {
    if (b < 0 || b >= kMouseButtonCount || !mouseHeld_[b]) return;
    mouseHeld_[b] = false;
    mouseUp_[b] = true;
}

void Input::setStick(int device, float x) { devices_[device].stick = clampStick(x); }
void Input::setDpad(int device, int x) { devices_[device].dpad = std::clamp(x, -1, 1); }
void Input::setStickY(int device, float y) { devices_[device].stickY = clampStick(y); }
void Input::setDpadY(int device, int y) { devices_[device].dpadY = std::clamp(y, -1, 1); }

void Input::removeDevice(int device) {
    auto it = devices_.find(device);
    if (it == devices_.end()) return;
    // A controller pulled out lets go of its buttons: report their release in this frame.
    Device& d = it->second;
    for (int n = 0; n < kButtonCount; ++n)
        if (d.held[n]) releaseButton(device, n);
    // The entry stays in the map so that the up edges set above can be read during this frame. Its
    // axes must therefore be zeroed, or axis() would go on reporting the last position.
    d.stick = d.stickY = 0.0f;
    d.dpad = d.dpadY = 0;
}

void Input::releaseAll() {
    // Starts at 1 because validKey() rejects 0. Going through the release methods gives an up edge
    // only to what was held.
    for (int i = 1; i < kKeyCount; ++i) releaseKey(static_cast<Key>(i));
    for (int b = 0; b < kMouseButtonCount; ++b) releaseMouse(b);
    // releaseButton() only finds entries and never inserts, so the map does not change under this
    // loop. Sticks and d-pads keep their values.
    for (auto& [id, d] : devices_)
        for (int n = 0; n < kButtonCount; ++n)
            if (d.held[n]) releaseButton(id, n);
}

// ---------------------------------------------------------------- keys

bool Input::keyDown(Key k) const { return validKey(k) && keyDown_[idx(k)]; }
bool Input::keyUp(Key k) const { return validKey(k) && keyUp_[idx(k)]; }
bool Input::keyHeld(Key k) const { return validKey(k) && keyHeld_[idx(k)]; }

// Looks at held bits alone, so a tap that began and ended in this frame does not count.
bool Input::anyKeyHeld() const {
    if (keyHeld_.any() || mouseHeld_.any()) return true;
    for (auto& [id, d] : devices_)
        if (d.held.any()) return true;
    return false;
}

// ---------------------------------------------------------------- buttons

bool Input::joystickButton(int n, Edge e) const {
    if (n < 0 || n >= kButtonCount) return false;
    // Each controller is judged on its own: if one already holds button 0 and another presses it
    // now, both Down and Held read true.
    for (auto& [id, d] : devices_)
        if ((e == Edge::Down ? d.down : e == Edge::Up ? d.up : d.held)[n]) return true;
    return false;
}
bool Input::joystickButtonDown(int n) const { return joystickButton(n, Edge::Down); }
bool Input::joystickButtonUp(int n) const { return joystickButton(n, Edge::Up); }
bool Input::joystickButtonHeld(int n) const { return joystickButton(n, Edge::Held); }

int Input::parseButtonName(std::string_view name) const {
    if (!name.starts_with(kButtonPrefix)) return -1;
    std::string_view digits = name.substr(kButtonPrefix.size());
    // Accepts one spelling per button: "joystick button 7" gives 7, while "joystick button 07" is
    // refused.
    if (digits.empty() || digits.size() > 2 || (digits.size() == 2 && digits[0] == '0')) return -1;
    int n = -1;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The end pointer must reach the last character, which refuses "1x"; "20" parses but is out of
    // range. The caller then treats the whole text as an unknown name.
    if (ec != std::errc() || p != digits.data() + digits.size() || n < 0 || n >= kButtonCount) return -1;
    return n;
}

void Input::warnOnce(const std::string& what) const {
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    // Remembering every distinct bad name would grow without bound; past a few hundred the
    // rest go unreported.
    constexpr size_t kMaxWarnings = 256;
    if (warned_.size() >= kMaxWarnings) return;
    // The 256th distinct name is the last one logged and carries the notice. It is stored as well,
    // which fills the list and silences later names.
    if (warned_.size() == kMaxWarnings - 1) {
        warned_.push_back(what);
        log::error(what + " (further unknown names are not reported)");
        return;
    }
    warned_.push_back(what);
    log::error(what);
}

bool Input::button(std::string_view name, Edge e) const {
    int n = parseButtonName(name);
    if (n >= 0) return joystickButton(n, e);
    // Picks the bitset for the asked edge once, so the action names below share one expression for
    // down, up and held.
    const auto& keys = e == Edge::Down ? keyDown_ : e == Edge::Up ? keyUp_ : keyHeld_;
    if (name == "Submit")
        return keys[idx(Key::Return)] || keys[idx(Key::KeypadEnter)] || joystickButton(kSubmitButton, e);
    if (name == "Cancel") return keys[idx(Key::Escape)] || joystickButton(kCancelButton, e);
    // A malformed or out of range joystick button name ends up here too, since parseButtonName()
    // gives -1 for it.
    warnOnce("Input: unknown button name \"" + printable(name) + "\"");
    return false;
}
bool Input::buttonDown(std::string_view name) const { return button(name, Edge::Down); }
bool Input::buttonUp(std::string_view name) const { return button(name, Edge::Up); }
bool Input::buttonHeld(std::string_view name) const { return button(name, Edge::Held); }

// ---------------------------------------------------------------- axes

float Input::axis(std::string_view name) const {
    const bool vertical = name == "Vertical";
    if (!vertical && name != "Move") {
        warnOnce("Input: unknown axis \"" + printable(name) + "\"");
        return 0.0f;
    }
    float best = 0.0f;
    for (auto& [id, d] : devices_) {
        float v = vertical ? axisValue(d.stickY, d.dpadY) : axisValue(d.stick, d.dpad);
        // Compares sizes but keeps the sign: 0.4 on one controller and -0.7 on another give -0.7.
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

const std::vector<std::string>& Input::connectedControllers() const {
    // An empty scripted list still counts as set, so a script can report that no controller is
    // connected.
    return scriptedControllers_ ? *scriptedControllers_ : deviceControllers_;
}

// ---------------------------------------------------------------- mouse and cursor

bool Input::mouseButtonDown(int b) const { return b >= 0 && b < kMouseButtonCount && mouseDown_[b]; }
bool Input::mouseButtonUp(int b) const { return b >= 0 && b < kMouseButtonCount && mouseUp_[b]; }
bool Input::mouseButtonHeld(int b) const { return b >= 0 && b < kMouseButtonCount && mouseHeld_[b]; }

void Input::setCursorVisible(bool visible) {
    cursorVisible_ = visible;
    // Called on the class, not through sdl_, so it also runs when no SDL reader was opened.
    SdlInput::showCursor(visible);
}

void registerInputTypes() {}

}  // namespace eng
