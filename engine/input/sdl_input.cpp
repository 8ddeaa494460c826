#include "engine/input/sdl_input.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/sdl_keys.h"

namespace eng {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_EVENTS | SDL_INIT_JOYSTICK;

// SDL numbers mouse buttons 1 left, 2 middle, 3 right; the engine 0 left, 1 right, 2 middle.
int mouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

#ifdef __EMSCRIPTEN__
// In the browser a controller comes through the Gamepad API in its standard layout: 0..5 as on
// the desktop (A, B, X, Y, the shoulder buttons), 6 and 7 the triggers, 8 back, 9 start, 10 and 11
// the stick presses, 12..15 the d-pad (up, down, left, right), 16 the guide button. The desktop's
// numbers are kept: back 6, start 7, guide 8, stick presses 9 and 10, and the d-pad is a d-pad;
// the triggers, which the desktop reads as axes, are no buttons here.
int desktopButton(int browserButton) {
    switch (browserButton) {
        case 8: return 6;
        case 9: return 7;
        case 16: return 8;
        case 10: return 9;
        case 11: return 10;
        case 6:
        case 7: return -1;
        default: return browserButton >= 12 && browserButton <= 15 ? -1 : browserButton;
    }
}

// The d-pad buttons held, per controller: bit 0 up, 1 down, 2 left, 3 right.
std::map<SDL_JoystickID, unsigned>& dpadButtons() {
    static std::map<SDL_JoystickID, unsigned> held;
    return held;
}
#endif

// The height is taken in window units, the same units as mouse events, and not in pixels. It is
// read anew for each event, so a resized window needs no extra handling.
float windowHeight(Uint32 windowId) {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    if (!w) return 0.0f;
    int width = 0, height = 0;
    SDL_GetWindowSize(w, &width, &height);
    return static_cast<float>(height);
}
}  // namespace

std::unique_ptr<SdlInput> SdlInput::open(Input& input, Engine& engine) {
    // Controllers must keep working while the window is not focused (a pad in hand, the mouse
    // elsewhere); keyboard events still need focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        log::error(std::string("Input: SDL events and joysticks unavailable: ") + SDL_GetError());
        return nullptr;
    }
    // Joysticks already plugged in arrive as device-added events at the first poll.
    return std::unique_ptr<SdlInput>(new SdlInput(input, engine));
}

SdlInput::~SdlInput() {
    // The joysticks are closed while their subsystem still runs; the quit below then balances the
    // one start made in open().
    for (Pad& p : pads_) SDL_JoystickClose(p.joystick);
    SDL_QuitSubSystem(kSubsystems);
}

void SdlInput::poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

void SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            engine_.quit();
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) input_.pressKey(keyFromSdl(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            input_.releaseKey(keyFromSdl(e.key.keysym.sym));
            break;
        case SDL_WINDOWEVENT:
            // Keys let go while another window has focus would otherwise stay held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                for (int i = 1; i < kKeyCount; ++i) input_.releaseKey(static_cast<Key>(i));
                for (int b = 0; b < Input::kMouseButtonCount; ++b) input_.releaseMouse(b);
            }
            break;
        case SDL_MOUSEMOTION: {
            float h = windowHeight(e.motion.windowID);
            input_.setMouse({static_cast<float>(e.motion.x), h - static_cast<float>(e.motion.y)});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            float h = windowHeight(e.button.windowID);
            input_.setMouse({static_cast<float>(e.button.x), h - static_cast<float>(e.button.y)});
            int b = mouseButton(e.button.button);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input_.pressMouse(b);
            else
                input_.releaseMouse(b);
            break;
        }
        case SDL_JOYDEVICEADDED:
            addJoystick(e.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            removeJoystick(e.jdevice.which);
            break;
#ifdef __EMSCRIPTEN__
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP: {
            const bool down = e.type == SDL_JOYBUTTONDOWN;
            const int b = e.jbutton.button;
            if (b >= 12 && b <= 15) {
                unsigned& held = dpadButtons()[e.jbutton.which];
                const unsigned bit = 1u << (b - 12);
                held = down ? (held | bit) : (held & ~bit);
                input_.setDpad(e.jbutton.which, (held & 8u) ? 1 : (held & 4u) ? -1 : 0);
                input_.setDpadY(e.jbutton.which, (held & 1u) ? 1 : (held & 2u) ? -1 : 0);
            } else if (int mapped = desktopButton(b); mapped >= 0) {
                if (down)
                    input_.pressButton(e.jbutton.which, mapped);
                else
                    input_.releaseButton(e.jbutton.which, mapped);
            }
            break;
        }
#else
        case SDL_JOYBUTTONDOWN:
            input_.pressButton(e.jbutton.which, e.jbutton.button);
            break;
        case SDL_JOYBUTTONUP:
            input_.releaseButton(e.jbutton.which, e.jbutton.button);
            break;
#endif
        case SDL_JOYAXISMOTION:
            if (e.jaxis.axis == 0) input_.setStick(e.jaxis.which, static_cast<float>(e.jaxis.value) / 32767.0f);
            // SDL's stick y grows downward; the engine's axes are up positive.
            if (e.jaxis.axis == 1) input_.setStickY(e.jaxis.which, -static_cast<float>(e.jaxis.value) / 32767.0f);
            break;
        case SDL_JOYHATMOTION:
            if (e.jhat.hat == 0) {
                int x = (e.jhat.value & SDL_HAT_RIGHT) ? 1 : (e.jhat.value & SDL_HAT_LEFT) ? -1 : 0;
                int y = (e.jhat.value & SDL_HAT_UP) ? 1 : (e.jhat.value & SDL_HAT_DOWN) ? -1 : 0;
                input_.setDpad(e.jhat.which, x);
                input_.setDpadY(e.jhat.which, y);
            }
            break;
        default:
            break;
    }
}

void SdlInput::addJoystick(int deviceIndex) {
    SDL_Joystick* j = SDL_JoystickOpen(deviceIndex);
    if (!j) {
        log::warning(std::string("Input: cannot open controller: ") + SDL_GetError());
        return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(j);
    // Keeps one entry per instance id, which removeJoystick relies on, since it closes and erases
    // a single match.
    if (std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; })) {
        SDL_JoystickClose(j);  // opened twice; SDL counts the opens
        return;
    }
    pads_.push_back({id, j});
    const char* name = SDL_JoystickName(j);
    log::info(std::string("Input: controller connected: ") + (name ? name : ""));
    publishNames();
}

void SdlInput::removeJoystick(SDL_JoystickID id) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
    if (it == pads_.end()) return;
    const char* name = SDL_JoystickName(it->joystick);
    log::info(std::string("Input: controller disconnected: ") + (name ? name : ""));
    SDL_JoystickClose(it->joystick);
#ifdef __EMSCRIPTEN__
    dpadButtons().erase(id);
#endif
    pads_.erase(it);
    input_.removeDevice(id);
    publishNames();
}

// Sends the whole list in the order of pads_. A controller without a name still takes its place as
// an empty string, so positions in both lists agree.
void SdlInput::publishNames() {
    std::vector<std::string> names;
    for (Pad& p : pads_) {
        const char* n = SDL_JoystickName(p.joystick);
        names.emplace_back(n ? n : "");
    }
    input_.setDeviceControllers(std::move(names));
}

void SdlInput::showCursor(bool visible) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace eng
