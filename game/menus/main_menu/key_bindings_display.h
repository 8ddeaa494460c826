// The key-mapping panel's list of the player's bindings: before its first frame it writes each
// of the 22 stored bindings into the text named after its settings key plus " Text"
// ("LeftKeyboardKeyCode Text", ...). A store without bindings yet shows the first-run values the
// bindings holder will write; a binding missing from a store that has others reads as unbound.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace eng {
class Settings;
}

namespace game {

class KeyBindingsDisplay final : public eng::Behaviour {
public:
    void onStart() override;
    // Writes the stored bindings into their texts; texts that are missing are skipped.
    void Refresh();

    // A stored binding as the panel shows it: "LeftArrow" -> "Left Arrow", "joystick button 5" ->
    // "Button 5", "" -> "-".
    static std::string readable(std::string_view stored);
    // The binding stored under `key`, or its first-run value when the store holds no bindings.
    static std::string storedBinding(const eng::Settings& settings, std::string_view key);

    static void describe(eng::TypeBuilder<KeyBindingsDisplay>& t);
};

}  // namespace game
