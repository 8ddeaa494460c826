// The live input source: SDL's event queue, joysticks (opened as they are plugged in) and the
// mouse. Events feed the Input module; SDL's keyboard state array is not used, because events
// pushed into the queue (by tests or tools) never reach it.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <vector>

namespace eng {

class Engine;
class Input;

class SdlInput {
public:
    // Starts SDL's event and joystick subsystems (reference counted, so the drawing layer's own
    // SDL start-up is unaffected). Null, with an error logged, when SDL cannot start them.
    static std::unique_ptr<SdlInput> open(Input& input, Engine& engine);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Reads every pending event into the Input module.
    void poll();
    // Shows or hides the mouse cursor when SDL's video subsystem runs.
    static void showCursor(bool visible);

private:
    SdlInput(Input& input, Engine& engine) : input_(input), engine_(engine) {}
    void handle(const SDL_Event& e);
    void addJoystick(int deviceIndex);
    void removeJoystick(SDL_JoystickID id);
    void publishNames();

    Input& input_;
    Engine& engine_;
    struct Pad {
        SDL_JoystickID id;
        SDL_Joystick* joystick;
    };
    std::vector<Pad> pads_;  // in order of connection
};

}  // namespace eng
