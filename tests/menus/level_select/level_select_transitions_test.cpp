// The level select's entry, exit and track switches as the main menu runs them: where the
// lists end up, which flags and focus they leave, and which requests they ignore.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/key.h"
#include "engine/ui/selectable.h"
#include "tests/menus/level_select/level_select_fixture.h"

namespace {

using level_select_test::LevelSelect;

// Looks the object up through any(), so the scale can be read even while the title screen is
// inactive. A missing name is dereferenced unchecked here.
float scaleY(LevelSelect& ls) { return ls.any("Title Screen")->transform().localScale().y; }
float backdropAlpha(LevelSelect& ls) { return ls.imageColor("Level Select Background").a; }
// Name of the object that pressing up from the named element leads to, or "(none)" when no link is
// set. The element must exist and carry a Selectable, since neither is checked.
std::string upOf(LevelSelect& ls, const char* name) {
    auto* s = ls.any(name)->getComponent<eng::ui::Selectable>();
    auto* up = s->navigation().up.get();
    return up ? up->object().name() : "(none)";
}

// Runs the same entry with and without a controller, each time in a fresh game, and expects the
// same layout and focus from both.
TEST(LevelSelectTransitions, EntryBringsInTheMainTrack) {
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "controller" : "no controller");
        LevelSelect ls;
        if (pad) ls.g.setControllers({"Pad"});
        ls.open();
        const int frames = ls.enter();
        // enter() gives -1 on a timeout, which would pass the upper bound of 35 below, so this
        // check has to come first.
        ASSERT_GT(frames, 0);
        EXPECT_LE(frames, 35);
        EXPECT_GE(frames, 15) << "animations on: the entry is seen";
        EXPECT_EQ(ls.x("World List"), 0.0f);
        EXPECT_EQ(ls.x("Pack List"), 0.0f);
        EXPECT_NEAR(ls.x("Level List Default"), -100.0f, 0.5f);
        EXPECT_NEAR(ls.x("World Info"), 200.0f, 0.5f);
        EXPECT_EQ(scaleY(ls), 0.0f);
        EXPECT_EQ(ls.any("Title Screen")->transform().localScale().x, 0.0f);
        EXPECT_FLOAT_EQ(backdropAlpha(ls), 0.8f);
        EXPECT_FALSE(ls.active("World List Companion"));
        EXPECT_FALSE(ls.active("Level List Companion"));
        EXPECT_TRUE(ls.colors()->changeBackgroundColor);
        EXPECT_FALSE(ls.colors()->fadeToDefault);
        EXPECT_EQ(ls.g.selectedName(), "Level 1") << "the keyboard's focus too";
    }
}

TEST(LevelSelectTransitions, CompanionSwitchFromWorldFive) {
    // The constructor writes the progress counter to the save file, so it must be chosen before
    // open() loads the menu.
    LevelSelect ls({.main = 89});
    ls.open();
    ASSERT_GT(ls.enter(), 0);
    ls.g.click("World 5 Button");
    ASSERT_EQ(ls.menu().world, 5);
    ls.title().SelectCompanionPack();
    // No frame has run since the request: the pack number and the navigation lock change inside
    // the call itself, while the lists have yet to move.
    EXPECT_EQ(ls.menu().pack, 1);
    EXPECT_FALSE(ls.events().sendNavigationEvents);
    // The colour theming moves the world to the pack's first at its next step, before the
    // switch calls the world change.
    ls.g.runFrames(3);
    EXPECT_TRUE(ls.title().playingMenuAnimation);
    EXPECT_EQ(ls.menu().world, 10);
    // The label lags behind the number: world is already 10, but the name stays "World 5" until
    // the world change runs, and reads "Phase 1" once the switch is over.
    EXPECT_EQ(ls.text("World Name"), "World 5");
    // Cancel and the other pack buttons do nothing while it runs.
    ls.g.cancel();
    ls.title().SelectResetPack();
    ASSERT_GT(ls.runUntilIdle(), 0);
    EXPECT_EQ(ls.menu().pack, 1);
    EXPECT_TRUE(ls.canvas()->activeSelf());
    EXPECT_TRUE(ls.events().sendNavigationEvents);
    EXPECT_EQ(ls.text("World Name"), "Phase 1");
    EXPECT_NEAR(ls.x("Level List Companion"), -100.0f, 0.5f);
    EXPECT_NEAR(ls.x("World List Companion"), 0.0f, 0.5f);
    for (const char* hidden : {"Level List Default", "World List", "Level List Reset", "World List Reset"})
        EXPECT_FALSE(ls.active(hidden)) << hidden;
    // The pack buttons are shared by all tracks, so each switch has to relink their up direction
    // to a room of the list now showing; a link left on a hidden list would lead the focus there.
    for (const char* pack : {"Level Pack 0 Button", "Level Pack 1 Button", "Level Pack 2 Button"})
        EXPECT_EQ(upOf(ls, pack), "Companion Level 10") << pack;

    // The same request that was ignored in mid-switch is accepted once the menu is idle. World
    // numbers run on across the packs: the main track starts at 1, the companion at 10 and this
    // one at 40.
    ls.title().SelectResetPack();
    ASSERT_GT(ls.runUntilIdle(), 0);
    EXPECT_EQ(ls.menu().world, 40);
    EXPECT_EQ(upOf(ls, "Level Pack 1 Button"), "Reset Level 1");
    EXPECT_EQ(ls.g.failures(), std::vector<std::string>{});
}

TEST(LevelSelectTransitions, PressingTheShownPackAgainResetsItsWorld) {
    LevelSelect ls({.main = 89});
    ls.open();
    ASSERT_GT(ls.enter(), 0);
    ls.g.click("World 5 Button");
    ls.title().SelectDefaultPack();
    // Choosing the pack already showing is no no-op: it takes at least one frame of animation and
    // brings world 5 back to 1.
    const int frames = ls.runUntilIdle();
    ASSERT_GT(frames, 0);
    EXPECT_EQ(ls.menu().world, 1);
    EXPECT_EQ(ls.text("World Name"), "World 1");
    EXPECT_NEAR(ls.x("Level List Default"), -100.0f, 0.5f);
    EXPECT_EQ(upOf(ls, "Level Pack 0 Button"), "Level 10");
}

TEST(LevelSelectTransitions, RequestsDuringTheEntryAreIgnored) {
    LevelSelect ls({.main = 89});
    ls.open();
    // Clicks start directly because enter() would wait for the entry to finish, and the requests
    // below must arrive while it is running.
    ls.g.click("Start Button");
    ASSERT_TRUE(ls.title().playingMenuAnimation);
    ls.title().SelectCompanionPack();
    ls.title().StartButton();
    ls.title().ExitLevelSelectButton();
    ls.g.cancel();
    ASSERT_GT(ls.g.runUntil([&] { return ls.shown(); }, 60), 0);
    EXPECT_EQ(ls.menu().pack, 0);
    EXPECT_NEAR(ls.x("Level List Default"), -100.0f, 0.5f);
    // Two exits were asked for, one by the button's method and one by cancel, yet the message is
    // logged once and the level select still comes in.
    EXPECT_EQ(ls.g.log.count("Exiting level select."), 1u);
    // Start while the level select is open starts no second entry.
    ls.title().StartButton();
    // An accepted start raises this flag at once, as after the click above, so it can be checked
    // without running a frame.
    EXPECT_FALSE(ls.title().playingMenuAnimation);
}

TEST(LevelSelectTransitions, ExitFromTheCompanionPackComesBackThroughTheMainTrack) {
    LevelSelect ls({.main = 89});
    ls.g.setControllers({"Pad"});
    ls.open();
    ASSERT_GT(ls.enter(), 0);
    ls.title().SelectCompanionPack();
    ASSERT_GT(ls.runUntilIdle(), 0);
    ls.g.cancel();
    ASSERT_TRUE(ls.title().playingMenuAnimation);
    // Focus returns to the title as the exit begins, not when it ends; the same check is repeated
    // after the animation.
    EXPECT_EQ(ls.g.selectedName(), "Start Button");
    EXPECT_FALSE(ls.colors()->changeBackgroundColor);
    // The main track's lists are back before anything else leaves.
    ASSERT_GT(ls.g.runUntil([&] { return ls.menu().pack == 0 && std::round(ls.x("World List")) == 0.0f; }, 60), 0);
    // World Info still sits at its shown place, 200, which proves the order: the track is swapped
    // back first and the panels slide out afterwards.
    EXPECT_NEAR(ls.x("World Info"), 200.0f, 0.5f);
    // Start during the exit does nothing.
    ls.title().StartButton();
    ASSERT_GT(ls.runUntilIdle(), 0);
    EXPECT_FALSE(ls.canvas()->activeSelf());
    EXPECT_EQ(ls.menu().pack, 0);
    EXPECT_EQ(ls.menu().world, 1);
    EXPECT_EQ(scaleY(ls), 1.0f);
    // The parked positions, readable although the canvas is now inactive. Against the entry's
    // values, World List went from 0 to 1000, Pack List from 0 to -1000, World Info from 200 to
    // 700 and the level list from -100 to -700.
    EXPECT_EQ(ls.x("World List"), 1000.0f);
    EXPECT_EQ(ls.x("Pack List"), -1000.0f);
    EXPECT_NEAR(ls.x("World Info"), 700.0f, 0.5f);
    EXPECT_NEAR(ls.x("Level List Default"), -700.0f, 0.5f);
    EXPECT_TRUE(ls.colors()->fadeToDefault);
    EXPECT_EQ(ls.g.selectedName(), "Start Button");

    // The next entry shows the main track's first world again.
    ASSERT_GT(ls.enter(), 0);
    EXPECT_EQ(ls.menu().world, 1);
    EXPECT_TRUE(ls.active("Level List Default"));
    EXPECT_NEAR(ls.x("Level List Default"), -100.0f, 0.5f);
    EXPECT_EQ(ls.g.failures(), std::vector<std::string>{});
}

// With menu animations off every loop lands in one step.
TEST(LevelSelectTransitions, WithoutMenuAnimationsEverythingLandsAtOnce) {
    LevelSelect ls;
    ls.g.settings().setInt("SettingsSet", 1);  // past the first run, with animations off
    // Both settings are stored before open(), because the speed is already expected to follow them
    // once the menu has started.
    ls.g.settings().setInt("MenuAnimationsSetting", 0);
    ls.open();
    ASSERT_EQ(game::TitleScreen::menuAnimationSpeed, 1e10f);
    const int entry = ls.enter();
    ASSERT_GT(entry, 0);
    // With animations on, the entry test demands at least 15 frames, so a limit of 6 tells the two
    // modes apart.
    EXPECT_LE(entry, 6);
    ls.g.cancel();
    const int exit = ls.runUntilIdle();
    ASSERT_GT(exit, 0);
    EXPECT_LE(exit, 8);
    EXPECT_FALSE(ls.canvas()->activeSelf());
    EXPECT_FLOAT_EQ(backdropAlpha(ls), 0.75f) << "the title grows back in one step";
    EXPECT_EQ(game::TitleScreen::menuAnimationSpeed, 1e10f);

    // With the setting on, the exit turns animations back on.
    ls.g.settings().setInt("MenuAnimationsSetting", 1);
    // The menu is not reloaded after the setting changes, so the running title screen has to pick
    // up the new value itself; the speed is checked only after the exit.
    ASSERT_GT(ls.enter(), 0);
    ls.g.cancel();
    ASSERT_GT(ls.runUntilIdle(), 0);
    EXPECT_EQ(game::TitleScreen::menuAnimationSpeed, 40.0f);
}

}  // namespace
