/*
 * Holds the table that ties each settings key to a field and a default, and loads the fields from
 * it. On creation the object is either kept across scenes or, on mobile, marked for removal, and
 * then the settings are read. Loading, the log text and the field registration all walk the same
 * table, so a new binding needs a row here and a larger array size.
 */
#include "game/cat/controls/player_controls_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "game/shared/platform_access.h"

namespace game {

namespace {
using M = PlayerControlsManager;
}

// The first row has a special role: load tests its key alone to tell whether the store has been
// filled before.
const std::array<M::Binding, 22>& PlayerControlsManager::bindings() {
    static const std::array<Binding, 22> table{{
        {"LeftKeyboardKeyCode", &M::leftKeyboardKeyCode, "LeftArrow"},
        {"RightKeyboardKeyCode", &M::rightKeyboardKeyCode, "RightArrow"},
        {"JumpKeyboardKeyCode", &M::jumpKeyboardKeyCode, "UpArrow"},
        {"LiquidKeyboardKeyCode", &M::liquidKeyboardKeyCode, "DownArrow"},
        {"SteamKeyboardKeyCode", &M::steamKeyboardKeyCode, "Z"},
        {"SwitchKeyboardKeyCode", &M::switchKeyboardKeyCode, "X"},
        {"SummonKeyboardKeyCode", &M::summonKeyboardKeyCode, "C"},
        {"PauseKeyboardKeyCode", &M::pauseKeyboardKeyCode, "Escape"},
        {"LeftKeyboardKeyCodeSecondary", &M::leftKeyboardKeyCodeSecondary, "A"},
        {"RightKeyboardKeyCodeSecondary", &M::rightKeyboardKeyCodeSecondary, "D"},
        {"JumpKeyboardKeyCodeSecondary", &M::jumpKeyboardKeyCodeSecondary, "Space"},
        {"LiquidKeyboardKeyCodeSecondary", &M::liquidKeyboardKeyCodeSecondary, "S"},
        {"SteamKeyboardKeyCodeSecondary", &M::steamKeyboardKeyCodeSecondary, "Q"},
        {"SwitchKeyboardKeyCodeSecondary", &M::switchKeyboardKeyCodeSecondary, "E"},
        {"SummonKeyboardKeyCodeSecondary", &M::summonKeyboardKeyCodeSecondary, "F"},
        {"PauseKeyboardKeyCodeSecondary", &M::pauseKeyboardKeyCodeSecondary, "P"},
        {"JumpButtonController", &M::jumpButtonController, "joystick button 0"},
        {"LiquidButtonController", &M::liquidButtonController, "joystick button 5"},
        {"SteamButtonController", &M::steamButtonController, "joystick button 4"},
        {"SwitchButtonController", &M::switchButtonController, "joystick button 1"},
        {"SummonButtonController", &M::summonButtonController, "joystick button 2"},
        {"PauseButtonController", &M::pauseButtonController, "joystick button 7"},
    }};
    return table;
}

void PlayerControlsManager::onCreate() {
    eng::Engine& e = engine();
    eng::Platform& platform = platformOf(e);
    if (platform.identity().isMobile())
        e.destroy(object());  // at the next removal point; the bindings are still read below
    else
        e.keepAlive(object());
    // Runs on both branches, so the fields hold their bindings even on a mobile object that is
    // about to go.
    load(platform.settings());
}

void PlayerControlsManager::load(eng::Settings& settings) {
    // When the first key is present no defaults are written, so stored choices are never
    // overwritten.
    if (!settings.hasKey(bindings().front().key)) {
        for (const Binding& b : bindings()) settings.setString(b.key, std::string(b.defaultValue));
        settings.save();
    }
    // A store that holds the first binding but lacks another reads "" for that one.
    for (const Binding& b : bindings()) this->*b.field = settings.getString(b.key);
}

std::string PlayerControlsManager::describeStore() const {
    std::string out;
    for (const Binding& b : bindings()) {
        // The separator goes before every entry except the first, so the text has no trailing
        // comma.
        if (!out.empty()) out += ", ";
        out += std::string(b.key) + "=" + eng::printable(this->*b.field, 40);
    }
    return out;
}

void PlayerControlsManager::describe(eng::TypeBuilder<PlayerControlsManager>& t) {
    for (const Binding& b : bindings()) {
        std::string name(b.key);
        // Lowers the first letter to get the field's name: "JumpButtonController" becomes
        // "jumpButtonController", as 'J' - 'A' + 'a' is 'j'. This needs keys that start with a
        // capital A to Z, as all the rows do.
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
        t.field(name, b.field);
    }
}

}  // namespace game
