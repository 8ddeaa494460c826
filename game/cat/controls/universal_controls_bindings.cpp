// The take-over of the stored key bindings at the end of the level set-up (desktops and the web
// edition). Without a "Player Controls Manager" the keys set on the scene object stay.
//
// Every stored text is checked before use: a key name must be one of the input layer's key names,
// a controller binding one of its button names. A text that is neither leaves that one binding
// at its scene value, with one log line naming it; the other bindings still apply.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/key.h"
#include "game/cat/controls/player_controls_manager.h"
#include "game/cat/controls/universal_controls.h"
#include "game/shared/names.h"

namespace game {

namespace {

using U = UniversalControls;
using M = PlayerControlsManager;

struct KeyBinding {
    std::string M::*stored;
    eng::Key U::*field;
    std::string_view key;
};

constexpr KeyBinding kKeys[] = {
    {&M::leftKeyboardKeyCode, &U::leftKeyboardKeyCode, "LeftKeyboardKeyCode"},
    {&M::rightKeyboardKeyCode, &U::rightKeyboardKeyCode, "RightKeyboardKeyCode"},
    {&M::jumpKeyboardKeyCode, &U::jumpKeyboardKeyCode, "JumpKeyboardKeyCode"},
    {&M::liquidKeyboardKeyCode, &U::liquidKeyboardKeyCode, "LiquidKeyboardKeyCode"},
    {&M::steamKeyboardKeyCode, &U::steamKeyboardKeyCode, "SteamKeyboardKeyCode"},
    {&M::switchKeyboardKeyCode, &U::switchKeyboardKeyCode, "SwitchKeyboardKeyCode"},
    {&M::summonKeyboardKeyCode, &U::summonKeyboardKeyCode, "SummonKeyboardKeyCode"},
    {&M::pauseKeyboardKeyCode, &U::pauseKeyboardKeyCode, "PauseKeyboardKeyCode"},
    {&M::leftKeyboardKeyCodeSecondary, &U::leftKeyboardKeyCodeSecondary, "LeftKeyboardKeyCodeSecondary"},
    {&M::rightKeyboardKeyCodeSecondary, &U::rightKeyboardKeyCodeSecondary, "RightKeyboardKeyCodeSecondary"},
    {&M::jumpKeyboardKeyCodeSecondary, &U::jumpKeyboardKeyCodeSecondary, "JumpKeyboardKeyCodeSecondary"},
    {&M::liquidKeyboardKeyCodeSecondary, &U::liquidKeyboardKeyCodeSecondary, "LiquidKeyboardKeyCodeSecondary"},
    {&M::steamKeyboardKeyCodeSecondary, &U::steamKeyboardKeyCodeSecondary, "SteamKeyboardKeyCodeSecondary"},
    {&M::switchKeyboardKeyCodeSecondary, &U::switchKeyboardKeyCodeSecondary, "SwitchKeyboardKeyCodeSecondary"},
    {&M::summonKeyboardKeyCodeSecondary, &U::summonKeyboardKeyCodeSecondary, "SummonKeyboardKeyCodeSecondary"},
    {&M::pauseKeyboardKeyCodeSecondary, &U::pauseKeyboardKeyCodeSecondary, "PauseKeyboardKeyCodeSecondary"},
};

struct ButtonBinding {
    std::string M::*stored;
    std::string U::*field;
    std::string_view key;
};

const ButtonBinding kButtons[] = {
    {&M::jumpButtonController, &U::jumpButtonController, "JumpButtonController"},
    {&M::liquidButtonController, &U::liquidButtonController, "LiquidButtonController"},
    {&M::steamButtonController, &U::steamButtonController, "SteamButtonController"},
    {&M::switchButtonController, &U::switchButtonController, "SwitchButtonController"},
    {&M::summonButtonController, &U::summonButtonController, "SummonButtonController"},
    {&M::pauseButtonController, &U::pauseButtonController, "PauseButtonController"},
};

void reportBad(std::string_view key, const std::string& value, std::string_view what) {
    eng::log::warning("The stored key binding " + std::string(key) + " (\"" + eng::printable(value, 40) + "\") is not " +
                      std::string(what) + "; that action keeps the key set in the level.");
}

}  // namespace

bool isControllerButtonName(std::string_view name) {
    constexpr std::string_view prefix = "joystick button ";
    if (name.substr(0, prefix.size()) != prefix) return false;
    std::string_view n = name.substr(prefix.size());
    if (n.empty() || n.size() > 2 || (n.size() == 2 && n[0] == '0')) return false;
    int v = 0;
    for (char ch : n) {
        if (ch < '0' || ch > '9') return false;
        v = v * 10 + (ch - '0');
    }
    return v <= 19;
}

void UniversalControls::TakeOverKeyBindings() {
    eng::Object* holder = engine().find(names::kPlayerControlsManager);
    const PlayerControlsManager* store = holder ? holder->getComponent<PlayerControlsManager>() : nullptr;
    if (!store) return;
    eng::log::info("Key bindings: " + store->describeStore());
    for (const KeyBinding& b : kKeys) {
        const std::string& value = store->*b.stored;
        if (auto key = eng::parseKeyName(value))
            this->*b.field = *key;
        else
            reportBad(b.key, value, "a key name");
    }
    for (const ButtonBinding& b : kButtons) {
        const std::string& value = store->*b.stored;
        if (isControllerButtonName(value))
            this->*b.field = value;
        else
            reportBad(b.key, value, "a controller button name");
    }
}

}  // namespace game
