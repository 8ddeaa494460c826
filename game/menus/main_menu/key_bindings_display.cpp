/*
 * Shows the player's stored key bindings in the menu's texts. Refresh walks the list of bindings,
 * storedBinding fetches each value from the settings or from the defaults, and readable turns it
 * into display text. Nothing is cached, so another Refresh shows whatever the settings hold then.
 */
#include "game/menus/main_menu/key_bindings_display.h"

#include <cctype>

#include "engine/core/engine.h"
#include "engine/platform/settings.h"
#include "engine/ui/graphic.h"
#include "game/cat/controls/player_controls_manager.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"

namespace game {

std::string KeyBindingsDisplay::readable(std::string_view stored) {
    if (stored.empty()) return "-";
    constexpr std::string_view kButton = "joystick button ";
    if (stored.substr(0, kButton.size()) == kButton) return "Button " + std::string(stored.substr(kButton.size()));
    // Key names are written in one word with capitals ("LeftArrow", "RightShift", "Keypad5").
    std::string out;
    for (size_t i = 0; i < stored.size(); ++i) {
        const auto c = static_cast<unsigned char>(stored[i]);
        // A space goes only between a lower-case letter and a capital, so "Keypad5" and "F12" stay
        // whole. The unsigned char casts are needed because isupper and islower are undefined for
        // negative values.
        if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(stored[i - 1]))) out += ' ';
        out += static_cast<char>(c);
    }
    return out;
}

std::string KeyBindingsDisplay::storedBinding(const eng::Settings& settings, std::string_view key) {
    // The list must hold at least one entry for front() below; a key that is not in it falls
    // through to the settings.
    const auto& all = PlayerControlsManager::bindings();
    // The holder writes every first-run binding when the first one is missing.
    if (!settings.hasKey(all.front().key))
        for (const auto& b : all)
            if (b.key == key) return std::string(b.defaultValue);
    return settings.getString(key);
}

void KeyBindingsDisplay::onStart() { Refresh(); }

void KeyBindingsDisplay::Refresh() {
    const eng::Settings& settings = platformOf(engine()).settings();
    for (const auto& b : PlayerControlsManager::bindings()) {
        const std::string name = std::string(b.key) + " Text";
        auto* text = findComponent<eng::ui::Text>(engine(), name);
        if (!text) {
            reportMissing(*this, name);
            continue;
        }
        text->text = readable(storedBinding(settings, b.key));
    }
}

void KeyBindingsDisplay::describe(eng::TypeBuilder<KeyBindingsDisplay>& t) {
    t.method("Refresh", &KeyBindingsDisplay::Refresh);
}

}  // namespace game
