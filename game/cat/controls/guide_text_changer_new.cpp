/*
 * Decides at start whether a control hint stays and what it says. Platform flags are settled
 * first, and mobile stops there. On other platforms the object's name selects a row in a hint
 * table, the row selects a binding field of PlayerControlsManager, and that text is converted for
 * display: key names are shortened, button names are looked up in a label table for the platform.
 */
#include "game/cat/controls/guide_text_changer_new.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "game/cat/controls/player_controls_manager.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"

namespace game {

namespace {

using M = PlayerControlsManager;

// Pairs a hint object's exact name with the binding it shows. The member pointer is applied to the
// manager found at start, so the table holds no binding text itself.
struct Hint {
    std::string_view object;
    std::string M::*binding;
};

constexpr Hint kKeyboardHints[] = {
    {"Jump Help Keyboard", &M::jumpKeyboardKeyCode},
    {"Liquid Help Keyboard", &M::liquidKeyboardKeyCode},
    {"Climb Help Keyboard", &M::jumpKeyboardKeyCode},
    {"Steam Help Keyboard", &M::steamKeyboardKeyCode},
    {"Companion Help Keyboard", &M::switchKeyboardKeyCode},
    {"Bomb Help Keyboard", &M::summonKeyboardKeyCode},
    {"Lava Help Keyboard", &M::jumpKeyboardKeyCode},
    {"Companion Guide Button 1 Keyboard", &M::jumpKeyboardKeyCode},
    {"Companion Guide Button 1 Keyboard Zeta", &M::jumpKeyboardKeyCode},
};

constexpr Hint kControllerHints[] = {
    {"Jump Help Controller", &M::jumpButtonController},
    {"Liquid Help Controller", &M::liquidButtonController},
    {"Climb Help Controller", &M::jumpButtonController},
    {"Steam Help Controller", &M::steamButtonController},
    {"Companion Help Controller", &M::switchButtonController},
    {"Bomb Help Controller", &M::summonButtonController},
    {"Lava Help Controller", &M::jumpButtonController},
    {"Companion Guide Button 1 Controller", &M::jumpButtonController},
    {"Companion Guide Button 1 Controller Zeta", &M::jumpButtonController},
};

// Button labels by platform group: Windows, the web player and the editor; Linux; macOS.
constexpr std::array<std::string_view, 20> kLabelsW = {"A", "B", "X", "Y", "LB", "RB", "BACK", "START", "LS", "RS",
                                                       "ERR", "ERR", "ERR", "ERR", "ERR", "ERR", "ERR", "ERR", "ERR", "ERR"};
// The index is the joystick button number, and the same number means different buttons: 9 is "RS"
// in the Windows table, "LS" here and "START" in the macOS one.
constexpr std::array<std::string_view, 20> kLabelsL = {"A", "B", "X", "Y", "LB", "RB", "BACK", "START", "ERR", "LS",
                                                       "RS", "LEFT", "RIGHT", "UP", "DOWN", "ERR", "ERR", "ERR", "ERR", "ERR"};
constexpr std::array<std::string_view, 20> kLabelsM = {"ERR", "ERR", "ERR", "ERR", "ERR", "UP", "DOWN", "LEFT", "RIGHT", "START",
                                                       "BACK", "LS", "RS", "LB", "RB", "CENTER BUTTON", "A", "B", "X", "Y"};

// The editor and the web player are tested first, so they use the Windows labels on whatever
// system they run. A null result ends up as "ERR" in FindJoystickButtonMatch.
const std::array<std::string_view, 20>* labelsFor(const eng::PlatformIdentity& p) {
    if (p.editor || p.webPlayer || p.os == eng::OperatingSystem::Windows) return &kLabelsW;
    if (p.device != eng::DeviceKind::Desktop) return nullptr;
    if (p.os == eng::OperatingSystem::Linux) return &kLabelsL;
    if (p.os == eng::OperatingSystem::MacOS) return &kLabelsM;
    return nullptr;
}

}  // namespace

std::string GuideTextChangerNew::ConvertKeyCodesToSomethingMoreBetterLooking(const std::string& keyString) {
    if (keyString == "UpArrow") return "Up";
    if (keyString == "DownArrow") return "Down";
    if (keyString == "LeftArrow") return "Left";
    if (keyString == "RightArrow") return "Right";
    return keyString;
}

std::string GuideTextChangerNew::FindJoystickButtonMatch(const std::string& joyButton, const eng::PlatformIdentity& platform) {
    const auto* labels = labelsFor(platform);
    // The name must be checked before it is parsed: std::stoi throws on text without a number, and
    // an index above 19 would read past the 20 labels.
    if (!labels || !isControllerButtonName(joyButton)) return "ERR";
    // Cuts off the prefix and reads the rest as the index: "joystick button 4" gives 4, which is
    // "LB" for Windows and Linux and "ERR" for macOS.
    const int n = std::stoi(joyButton.substr(std::string_view("joystick button ").size()));
    return std::string((*labels)[n]);
}

std::string GuideTextChangerNew::FindJoystickButtonMatch(const std::string& joyButton) const {
    return FindJoystickButtonMatch(joyButton, platformOf(engine()).identity());
}

void GuideTextChangerNew::setText(const std::string& text) {
    if (auto* t = object().getComponent<eng::ui::Text>()) t->text = text;
}

void GuideTextChangerNew::onStart() {
    eng::Engine& e = engine();
    const bool mobile = platformOf(e).identity().isMobile();
    if (keyboard || controller) {
        // A keyboard or controller hint always goes on mobile, whatever value the scene gave this
        // flag.
        destroyOnMobile = true;
        if (mobile) e.destroy(object());
    } else if (destroyOnMobile == mobile) {
        // Platform-bound only: off phones when it is for phones, on phones when it is not.
        e.destroy(object());
    }
    if (mobile) return;

    const auto* input = e.module<eng::Input>();
    // An entry with an empty name counts here, unlike in GuideTextChanger, which needs the first
    // one to be named.
    const bool anyController = input && !input->connectedControllers().empty();
    eng::Object* holder = e.find(names::kPlayerControlsManager);
    // The manager fills its fields in onCreate, so it must have been created before this runs.
    // With no manager, or a name missing from the tables, the hint keeps the text it has.
    const PlayerControlsManager* store = holder ? holder->getComponent<PlayerControlsManager>() : nullptr;
    const std::string& name = object().name();

    // A removed hint still gets its text: removal takes effect at the end of the frame.
    if (keyboard) {
        if (anyController) e.destroy(object());
        for (const Hint& h : kKeyboardHints)
            if (store && name == h.object) setText(ConvertKeyCodesToSomethingMoreBetterLooking(store->*h.binding));
    }
    if (controller) {
        if (!anyController) e.destroy(object());
        for (const Hint& h : kControllerHints)
            if (store && name == h.object) setText(FindJoystickButtonMatch(store->*h.binding));
    }
}

void GuideTextChangerNew::describe(eng::TypeBuilder<GuideTextChangerNew>& t) {
    t.field("destroyOnMobile", &GuideTextChangerNew::destroyOnMobile)
        .field("keyboard", &GuideTextChangerNew::keyboard)
        .field("controller", &GuideTextChangerNew::controller);
}

}  // namespace game
