// The main menu driven by the keyboard alone (no controller): each panel takes the focus when it
// has come in and keeps it among its own controls, closing it gives the focus back to the button
// that opened it, and the level select is played with the arrows and Return.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/key.h"
#include "game/menus/level_select/level_select_menu.h"
#include "tests/menus/main_menu/menu_fixture.h"

namespace {

using menu_test::Menu;

const char* const kPanels[] = {"Title Screen", "Credits Screen", "Setting Screen", "Key Mapping Screen",
                               "Extras Screen"};

bool inside(const eng::Object* o, const eng::Object* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// The one panel at y 0, or "" when none or several are.
std::string shownPanel(Menu& m) {
    std::string shown;
    for (const char* p : kPanels)
        if (m.y(p) == 0.0f) {
            if (!shown.empty()) return "";
            shown = p;
        }
    return shown;
}

// Presses the keys one after another, then lets every slide end.
void keys(Menu& m, std::initializer_list<eng::Key> ks) {
    for (eng::Key k : ks) {
        m.g.press(k);
        m.g.runFrames(45);
    }
}

TEST(KeyboardFocus, EachPanelTakesTheFocusKeepsItAndGivesItBack) {
    using eng::Key;
    struct Case {
        const char* name;
        std::vector<Key> open;  // from "Start Button"
        const char* panel;
        const char* first;   // selected once the panel has come in
        const char* opener;  // selected once it has gone back
        std::vector<Key> close;
    };
    const std::vector<Case> cases = {
        {"settings", {Key::DownArrow, Key::DownArrow, Key::Return}, "Setting Screen", "Resolution Dropdown",
         "Settings Button", {Key::Escape}},
        {"credits", {Key::DownArrow, Key::DownArrow, Key::DownArrow, Key::Return}, "Credits Screen",
         "Credits Back Button", "Credits Button", {Key::Return}},
        {"extras", {Key::DownArrow, Key::Return}, "Extras Screen", "Test Levels Button", "Extras Button",
         {Key::Escape}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu m({.levelUnlock = 90});  // the extras button shows
        m.open();
        ASSERT_EQ(m.g.selectedName(), "Start Button");
        for (Key k : c.open) {
            m.g.press(k);
            m.g.runFrames(45);
        }
        ASSERT_EQ(shownPanel(m), c.panel);
        EXPECT_EQ(m.g.selectedName(), c.first);
        // Every arrow leads only among the panel's own controls, and Return on none of them
        // brings another panel in.
        eng::Object* panel = m.g.find(c.panel);
        for (Key k : {Key::DownArrow, Key::DownArrow, Key::RightArrow, Key::DownArrow, Key::LeftArrow, Key::UpArrow,
                      Key::DownArrow, Key::DownArrow, Key::DownArrow, Key::DownArrow}) {
            m.g.press(k);
            EXPECT_TRUE(inside(m.g.selected(), panel)) << m.g.selectedName() << " after " << eng::keyName(k);
        }
        EXPECT_EQ(shownPanel(m), c.panel);
        // Back to the control the panel opened on, then close it.
        eng::ui::EventSystem::find(m.g.e())->setSelected(m.g.find(c.first));
        for (Key k : c.close) {
            m.g.press(k);
            m.g.runFrames(45);
        }
        EXPECT_EQ(shownPanel(m), "Title Screen");
        EXPECT_EQ(m.g.selectedName(), c.opener);
    }
}

// The fault a player met: Down and Return in the settings moved the hidden title's focus and
// slid the credits in over the settings.
TEST(KeyboardFocus, KeysInTheSettingsNeverReachTheTitleButtons) {
    using eng::Key;
    Menu m;
    m.open();
    keys(m, {Key::DownArrow, Key::Return});  // "Settings Button" (extras hidden)
    ASSERT_EQ(shownPanel(m), "Setting Screen");
    keys(m, {Key::DownArrow, Key::Return, Key::DownArrow, Key::Return});
    EXPECT_EQ(m.y("Credits Screen"), 800.0f);
    EXPECT_EQ(m.y("Title Screen"), 800.0f);
    EXPECT_EQ(shownPanel(m), "Setting Screen");
    // The controls panel and back: its first button, then the button that opened it.
    eng::ui::EventSystem::find(m.g.e())->setSelected(m.g.find("Map Controls"));
    keys(m, {Key::Return});
    EXPECT_EQ(shownPanel(m), "Key Mapping Screen");
    EXPECT_EQ(m.g.selectedName(), "Select Keyboard Mappings Button");
    keys(m, {Key::DownArrow, Key::DownArrow, Key::Return});
    EXPECT_EQ(shownPanel(m), "Setting Screen");
    EXPECT_EQ(m.g.selectedName(), "Map Controls");
}

// While a panel slides nothing is selected: keys pressed then reach neither panel.
TEST(KeyboardFocus, NothingIsSelectedWhileAPanelSlides) {
    using eng::Key;
    Menu m;
    m.open();
    m.g.press(Key::DownArrow);
    m.g.press(Key::Return);  // the settings slide begins
    EXPECT_EQ(m.g.selectedName(), "(nothing)");
    m.g.press(Key::DownArrow);
    m.g.press(Key::Return);
    m.g.runFrames(45);
    EXPECT_EQ(shownPanel(m), "Setting Screen");
    EXPECT_EQ(m.g.selectedName(), "Resolution Dropdown");
    EXPECT_TRUE(m.g.failures().empty()) << m.g.failures().front();
}

TEST(KeyboardFocus, TheLevelSelectIsPlayedWithTheArrowsAndReturn) {
    using eng::Key;
    Menu m({.levelUnlock = 12});
    m.open();
    m.g.press(Key::Return);  // "Start Button"
    EXPECT_EQ(m.g.selectedName(), "(nothing)") << "the shrinking title takes no keys";
    m.g.runFrames(60);
    ASSERT_EQ(m.g.selectedName(), "Level 1");
    // Up to the worlds, right to world 2, choose it, down to its first room.
    keys(m, {Key::UpArrow});
    EXPECT_EQ(m.g.selectedName(), "World 1 Button");
    keys(m, {Key::RightArrow, Key::Return});
    EXPECT_EQ(m.any("Level Select Canvas")->getComponent<game::LevelSelectMenu>()->world, 2);
    keys(m, {Key::DownArrow, Key::RightArrow, Key::RightArrow});
    EXPECT_EQ(m.g.selectedName(), "Level 3");
    keys(m, {Key::Return});
    EXPECT_GT(m.g.runUntilScene("W2L3", 30), 0) << "world 2, room 3 is open at 12";
}

TEST(KeyboardFocus, LeavingTheLevelSelectGivesTheStartButtonTheFocus) {
    using eng::Key;
    Menu m;
    m.open();
    m.g.press(Key::Return);
    m.g.runFrames(60);
    ASSERT_EQ(m.g.selectedName(), "Level 1");
    keys(m, {Key::Escape});
    m.g.runFrames(60);
    EXPECT_FALSE(m.any("Level Select Canvas")->activeSelf());
    EXPECT_EQ(m.g.selectedName(), "Start Button");
    keys(m, {Key::DownArrow});
    EXPECT_EQ(m.g.selectedName(), "Settings Button");
}

}  // namespace

namespace {

// Closed with Return, the unlock notice leaves the focus on the menu, not on nothing.
TEST(KeyboardFocus, ClosingTheUnlockNoticeGivesTheMenuTheFocus) {
    Menu m({.levelUnlock = 90});
    m.g.settings().setInt("ShowUnlockMessage", 1);
    m.open();
    m.g.runFrames(70);
    ASSERT_EQ(m.g.selectedName(), "Unlock Notification Done Button");
    m.g.submit();
    EXPECT_EQ(m.g.find("Unlock Notification"), nullptr);
    EXPECT_EQ(m.g.selectedName(), "Start Button");
    m.g.press(eng::Key::DownArrow);
    EXPECT_EQ(m.g.selectedName(), "Extras Button");
}

}  // namespace
