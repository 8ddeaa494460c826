// Scripted input: what happens on the keyboard, the controllers and the mouse in one frame,
// and a queue of such frames that the input module plays back one per engine frame.
// Tests build frames in code; headless runs read them from a file (--input-script, format in
// README.md: one JSON object per line, one line per frame).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace eng {

struct InputEvent {
    enum class Kind { KeyPress, KeyRelease, ButtonPress, ButtonRelease, MousePress, MouseRelease };
    Kind kind;
    int code;  // Key as int, raw joystick button number 0..19, or mouse button (0 left, 1 right, 2 middle)
};

// One frame of scripted input. Events apply in the order given, so press then release of the
// same key in one frame reports both edges. Unset optionals leave the previous value in place.
struct InputFrame {
    std::vector<InputEvent> events;
    std::optional<float> stick;  // raw left-stick x of the scripted controller, -1..1
    std::optional<int> dpad;     // d-pad x of the scripted controller: -1, 0 or 1
    std::optional<float> stickY; // left-stick y of the scripted controller, -1..1, up positive
    std::optional<int> dpadY;    // d-pad y of the scripted controller: -1, 0 or 1, up positive
    std::optional<std::vector<std::string>> controllers;  // names of the connected controllers
    std::optional<Vec2> mousePosition;                    // pixels, origin bottom-left

    InputFrame& press(Key k) { return add(InputEvent::Kind::KeyPress, static_cast<int>(k)); }
    InputFrame& release(Key k) { return add(InputEvent::Kind::KeyRelease, static_cast<int>(k)); }
    InputFrame& pressButton(int b) { return add(InputEvent::Kind::ButtonPress, b); }
    InputFrame& releaseButton(int b) { return add(InputEvent::Kind::ButtonRelease, b); }
    InputFrame& pressMouse(int b) { return add(InputEvent::Kind::MousePress, b); }
    InputFrame& releaseMouse(int b) { return add(InputEvent::Kind::MouseRelease, b); }
    InputFrame& setStick(float x) { stick = x; return *this; }
    InputFrame& setDpad(int x) { dpad = x; return *this; }
    InputFrame& setStickY(float y) { stickY = y; return *this; }
    InputFrame& setDpadY(int y) { dpadY = y; return *this; }
    InputFrame& setControllers(std::vector<std::string> names) { controllers = std::move(names); return *this; }
    InputFrame& setMouse(Vec2 p) { mousePosition = p; return *this; }

private:
    InputFrame& add(InputEvent::Kind k, int code) {
        events.push_back({k, code});
        return *this;
    }
};

// Frames queued for playback: frame i of the queue applies at the i-th frame after queuing.
// A run of empty frames is kept as one count, so a long wait costs no memory.
class InputScript {
public:
    void push(InputFrame f) {
        frames_.push_back({std::move(f), 1});
        ++total_;
    }
    // Queues `n` frames in which nothing changes.
    void wait(long long n) {
        if (n <= 0) return;
        frames_.push_back({InputFrame{}, n});
        total_ += static_cast<size_t>(n);
    }
    bool empty() const { return total_ == 0; }
    size_t size() const { return total_; }
    void clear() {
        frames_.clear();
        total_ = 0;
    }
    // The next frame, removed from the queue; an empty frame once the queue is used up.
    InputFrame next();

    // Largest script file read, and the last frame number a script may name.
    static constexpr size_t kMaxFileBytes = 16 << 20;
    static constexpr long long kMaxFrame = 100000000;

    // Parses script text (one JSON object per line); on failure returns nullopt and sets `error`
    // to a message naming `where` and the line.
    static std::optional<InputScript> parse(const std::string& text, const std::string& where, std::string& error);
    // Reads a regular file of at most kMaxFileBytes and parses it.
    static std::optional<InputScript> load(const std::string& path, std::string& error);

private:
    struct Run {
        InputFrame frame;  // the first frame of the run; the others are empty
        long long count;
    };
    std::deque<Run> frames_;
    size_t total_ = 0;
};

}  // namespace eng
