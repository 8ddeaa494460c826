// The key-mapping panel lists the player's stored bindings.
#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "game/cat/controls/player_controls_manager.h"
#include "game/menus/main_menu/key_bindings_display.h"
#include "tests/menus/main_menu/menu_fixture.h"

namespace {

using menu_test::Menu;

// Text shown for one binding, whose label is named after its settings key. A label that does not
// exist gives "(missing)", which cannot be confused with the "-" of an unbound key.
std::string cell(Menu& m, const std::string& key) {
    eng::Object* o = m.g.find(key + " Text");
    return o ? o->getComponent<eng::ui::Text>()->text : "(missing)";
}

TEST(KeyBindingsDisplay, StoredNamesReadAsWords) {
    // A capital inside a name starts a new word but a digit does not, so "Keypad5" stays whole.
    // Controller names drop "joystick" and take a capital, so "joystick button 7" becomes "Button
    // 7".
    const std::pair<const char*, const char*> rows[] = {
        {"LeftArrow", "Left Arrow"}, {"RightShift", "Right Shift"}, {"Space", "Space"}, {"Z", "Z"},
        {"Keypad5", "Keypad5"},      {"joystick button 7", "Button 7"}, {"", "-"}};
    for (auto [stored, shown] : rows) EXPECT_EQ(game::KeyBindingsDisplay::readable(stored), shown) << stored;
}

TEST(KeyBindingsDisplay, AFirstStartShowsTheFirstRunBindings) {
    Menu m;
    m.open();
    for (const auto& b : game::PlayerControlsManager::bindings())
        EXPECT_EQ(cell(m, std::string(b.key)), game::KeyBindingsDisplay::readable(b.defaultValue)) << b.key;
    // The loop above uses readable() for its expected values, so a mistake in readable() would
    // agree with itself. These two fixed words catch that.
    EXPECT_EQ(cell(m, "LeftKeyboardKeyCode"), "Left Arrow");
    EXPECT_EQ(cell(m, "SwitchButtonController"), "Button 1");
}

TEST(KeyBindingsDisplay, TheStoredBindingsAreShownAndAMissingOneReadsUnbound) {
    Menu m;
    // The full set is stored first, so that only the entries changed below differ from the
    // defaults.
    for (const auto& b : game::PlayerControlsManager::bindings())
        m.g.settings().setString(b.key, std::string(b.defaultValue));
    m.g.settings().setString("LeftKeyboardKeyCode", "J");
    m.g.settings().setString("JumpKeyboardKeyCodeSecondary", "RightControl");
    m.g.settings().setString("PauseButtonController", "joystick button 9");
    m.g.settings().deleteKey("SteamButtonController");
    m.open();
    EXPECT_EQ(cell(m, "LeftKeyboardKeyCode"), "J");
    EXPECT_EQ(cell(m, "JumpKeyboardKeyCodeSecondary"), "Right Control");
    EXPECT_EQ(cell(m, "PauseButtonController"), "Button 9");
    // A single missing key is shown as unbound and does not fall back to its default.
    EXPECT_EQ(cell(m, "SteamButtonController"), "-");
    EXPECT_EQ(cell(m, "RightKeyboardKeyCode"), "Right Arrow");
    EXPECT_EQ(m.g.failures(), std::vector<std::string>{});
}

}  // namespace
