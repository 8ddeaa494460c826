// The player's key and controller bindings, on "Player Controls Manager": 22 texts in the stored
// settings, written with their defaults on the first run and read once when the holder is
// created. Kept across scene loads on desktops and in the web player; phones and tablets do not
// use it and it removes itself there.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace eng {
class Settings;
}

namespace game {

class PlayerControlsManager final : public eng::Behaviour {
public:
    std::string leftKeyboardKeyCode, rightKeyboardKeyCode, jumpKeyboardKeyCode, liquidKeyboardKeyCode,
        steamKeyboardKeyCode, switchKeyboardKeyCode, summonKeyboardKeyCode, pauseKeyboardKeyCode;
    std::string leftKeyboardKeyCodeSecondary, rightKeyboardKeyCodeSecondary, jumpKeyboardKeyCodeSecondary,
        liquidKeyboardKeyCodeSecondary, steamKeyboardKeyCodeSecondary, switchKeyboardKeyCodeSecondary,
        summonKeyboardKeyCodeSecondary, pauseKeyboardKeyCodeSecondary;
    std::string jumpButtonController, liquidButtonController, steamButtonController, switchButtonController,
        summonButtonController, pauseButtonController;

    // One stored binding: its settings key, the field that holds it and its first-run value.
    struct Binding {
        std::string_view key;
        std::string PlayerControlsManager::*field;
        std::string_view defaultValue;
    };
    // The 22 bindings in the order of the fields: 8 primary keys, 8 secondary keys, 6 buttons.
    static const std::array<Binding, 22>& bindings();

    // Writes the defaults (and saves) when the store has no bindings yet, then reads all 22.
    void load(eng::Settings& settings);
    // "LeftKeyboardKeyCode=LeftArrow, ..." for the log.
    std::string describeStore() const;

    void onCreate() override;

    static void describe(eng::TypeBuilder<PlayerControlsManager>& t);
};

// A controller button name the input layer reads: "joystick button 0" .. "joystick button 19".
bool isControllerButtonName(std::string_view name);

}  // namespace game
