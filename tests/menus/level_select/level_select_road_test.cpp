// The road from the main menu into a level, as a player takes it: start, the level select
// slides in, a room is chosen by click or by controller submit.
#include <gtest/gtest.h>

#include "tests/menus/level_select/level_select_fixture.h"

namespace {

using level_select_test::LevelSelect;

// The whole road from the boot scene: the intro, the menu, start, the first room.
TEST(LevelSelectRoad, FromBootThroughStartToTheFirstRoomByClick) {
    LevelSelect ls;
    ls.g.boot();
    ASSERT_GT(ls.g.runUntilScene("Main Menu", 700), 0);
    ls.g.runFrames(1);
    const int frames = ls.enter();
    ASSERT_GT(frames, 0);
    EXPECT_LE(frames, 35);
    ls.g.click("Level 1");
    EXPECT_GT(ls.g.runUntilScene("W1L1", 2), -1) << "active scene: " << ls.g.scene();
    EXPECT_EQ(ls.g.failures(), std::vector<std::string>{});
}

TEST(LevelSelectRoad, ControllerSubmitOnTheSelectedFirstRoomLoadsTheFirstLevel) {
    LevelSelect ls;
    ls.g.setControllers({"Pad"});
    ls.open();
    ASSERT_GT(ls.enter(), 0);
    EXPECT_EQ(ls.g.selectedName(), "Level 1");
    ls.g.submit();
    EXPECT_GT(ls.g.runUntilScene("W1L1", 2), -1) << "active scene: " << ls.g.scene();
}

TEST(LevelSelectRoad, LockedRoomShowsLockedAndStaysInTheMenu) {
    LevelSelect ls;
    ls.open();
    ASSERT_GT(ls.enter(), 0);
    EXPECT_EQ(ls.text("Level 2 Text"), "Locked");
    ls.g.click("Level 2");
    ls.g.runFrames(3);
    EXPECT_EQ(ls.g.scene(), "Main Menu");
    EXPECT_EQ(ls.text("Loading Text"), "Locked");
    EXPECT_TRUE(ls.loadingShown());
}

// A later world's room, chosen as a player would: the world button, then the room.
TEST(LevelSelectRoad, WorldButtonThenRoomLoadsThatLevel) {
    LevelSelect ls({.main = 89});
    ls.open();
    ASSERT_GT(ls.enter(), 0);
    ls.g.click("World 7 Button");
    EXPECT_EQ(ls.text("World Name"), "World 7");
    ls.g.click("Level 4");
    EXPECT_GT(ls.g.runUntilScene("W7L4", 2), -1) << "active scene: " << ls.g.scene();
}

}  // namespace

namespace {

// By controller alone: up from the first room to the worlds, across to world 3, choose it, down
// into its rooms, across to room 4, choose it.
TEST(LevelSelectRoad, ControllerNavigatesToAWorldAndARoom) {
    level_select_test::LevelSelect ls({.main = 23});
    ls.g.setControllers({"Pad"});
    ls.open();
    ASSERT_GT(ls.enter(), 0);
    ls.g.press(eng::Key::UpArrow);
    EXPECT_EQ(ls.g.selectedName(), "World 1 Button");
    ls.g.press(eng::Key::RightArrow);
    ls.g.press(eng::Key::RightArrow);
    EXPECT_EQ(ls.g.selectedName(), "World 3 Button");
    ls.g.submit();
    EXPECT_EQ(ls.text("World Name"), "World 3");
    ls.g.press(eng::Key::DownArrow);
    EXPECT_EQ(ls.g.selectedName(), "Level 1");
    for (int i = 0; i < 3; ++i) ls.g.press(eng::Key::RightArrow);
    EXPECT_EQ(ls.g.selectedName(), "Level 4");
    ls.g.submit();
    EXPECT_GT(ls.g.runUntilScene("W3L4", 2), -1) << "active scene: " << ls.g.scene();
}

}  // namespace
