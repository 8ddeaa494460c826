// The level select's rooms: the unlock rule over the three tracks, the labels, the scene each
// open room loads, presses of another track's rooms, world numbers that are no world, and a
// missing "Loading Text".
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "tests/menus/level_select/level_select_fixture.h"

namespace {

using level_select_test::LevelSelect;
using level_select_test::Progress;

enum class Track { Main, Companion, Reset };

// world is a float because ChangeWorld takes one. open is the outcome a test expects of the press;
// press() itself does not read it.
struct Press {
    float world;
    Track track;
    int room;
    bool open;
};

// The world has to be chosen first, because a room number only has meaning within the current
// world. The track picks the handler on its own, whatever the world is, so a test can pair a world
// with another track's handler on purpose.
void press(LevelSelect& ls, const Press& p) {
    ls.menu().ChangeWorld(p.world);
    switch (p.track) {
        case Track::Main: ls.menu().LoadLevel(p.room); break;
        case Track::Companion: ls.menu().LoadLevelCompanion(p.room); break;
        case Track::Reset: ls.menu().LoadLevelReset(p.room); break;
    }
}

// An open room leaves "Loading..." (and asks for its scene); a locked one reads "Locked".
TEST(LevelSelectMenu, UnlockRuleOverTheThreeTracks) {
    struct Case {
        Progress progress;
        std::vector<Press> presses;
    };
    // Each counter holds how many rooms of its track are done, and the room after them is open
    // too. Main room r of world w is number (w - 1) * 10 + r: with 9 done, world 1 room 10 is
    // number 10 and opens, while world 2 room 1 is number 11 and stays locked. Companion worlds
    // 10, 20 and 30 count the same way, as world - 10 + room, so 29 done opens world 30 room 10.
    // The reset pack runs backwards from room 10, so the lowest open room is 10 minus the counter.
    const Case cases[] = {
        {{0, 0, 0},
         {{1, Track::Main, 1, true}, {1, Track::Main, 2, false}, {2, Track::Main, 1, false},
          {10, Track::Companion, 1, true}, {10, Track::Companion, 2, false}, {20, Track::Companion, 1, false},
          {40, Track::Reset, 10, true}, {40, Track::Reset, 9, false}, {40, Track::Reset, 1, false}}},
        {{9, 0, 0}, {{1, Track::Main, 10, true}, {2, Track::Main, 1, false}}},
        {{10, 0, 0}, {{2, Track::Main, 1, true}, {2, Track::Main, 2, false}}},
        {{89, 0, 0}, {{9, Track::Main, 10, true}, {5, Track::Main, 7, true}}},
        {{88, 0, 0}, {{9, Track::Main, 9, true}, {9, Track::Main, 10, false}}},
        {{0, 10, 0},
         {{20, Track::Companion, 1, true}, {20, Track::Companion, 2, false}, {30, Track::Companion, 1, false}}},
        {{0, 29, 0}, {{30, Track::Companion, 10, true}}},
        {{0, 0, 1}, {{40, Track::Reset, 9, true}, {40, Track::Reset, 8, false}, {40, Track::Reset, 1, false}}},
        {{0, 0, 9}, {{40, Track::Reset, 1, true}}},
        // Counters that no save file should hold open everything, without overflow.
        {{INT_MAX, INT_MAX, INT_MAX},
         {{9, Track::Main, 10, true}, {30, Track::Companion, 10, true}, {40, Track::Reset, 1, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "counters " << c.progress.main << "/" << c.progress.companion << "/"
                                        << c.progress.reset);
        // The progress goes in before the menu opens, and each case gets a fresh game so that no
        // counter carries over.
        LevelSelect ls(c.progress);
        ls.open();
        ASSERT_GT(ls.enter(), 0);
        for (const Press& p : c.presses) {
            SCOPED_TRACE(testing::Message() << "world " << p.world << " room " << p.room);
            press(ls, p);
            // The text comes up for a locked room as well, so its being shown says nothing about
            // the unlock rule; only the wording checked next tells the two apart.
            EXPECT_TRUE(ls.loadingShown());
            EXPECT_EQ(ls.text("Loading Text"), p.open ? "Loading..." : "Locked");
        }
        EXPECT_EQ(ls.g.failures(), std::vector<std::string>{});
    }
}

// The scene names each track loads: no leading zeros, the companion phases counted on, the
// reset pack by its room number.
TEST(LevelSelectMenu, OpenRoomsLoadTheirScenes) {
    struct Case {
        Progress progress;
        Press press;
        const char* scene;
    };
    // Each counter is the smallest that opens its room. World 20 is the second companion phase, so
    // its room 1 is counted on as 10 + 1 = 11, whereas reset room 9 keeps its own number although
    // it is the second one played.
    for (const Case& c : {Case{{9, 0, 0}, {1, Track::Main, 10, true}, "W1L10"},
                          Case{{10, 0, 0}, {2, Track::Main, 1, true}, "W2L1"},
                          Case{{0, 10, 0}, {20, Track::Companion, 1, true}, "LP1L11"},
                          Case{{0, 0, 0}, {40, Track::Reset, 10, true}, "LP2L10"},
                          Case{{0, 0, 1}, {40, Track::Reset, 9, true}, "LP2L9"}}) {
        SCOPED_TRACE(c.scene);
        LevelSelect ls(c.progress);
        ls.open();
        ASSERT_GT(ls.enter(), 0);
        press(ls, c.press);
        // The limit is one frame, so the scene must be active in the very next frame after the
        // press.
        EXPECT_EQ(ls.g.runUntilScene(c.scene, 1), 1) << "active scene: " << ls.g.scene();
    }
}

TEST(LevelSelectMenu, LabelsFollowTheCurrentWorldsTrack) {
    LevelSelect ls({.main = 12, .companion = 0, .reset = 2});
    ls.open();
    ASSERT_GT(ls.enter(), 0);
    // Collects the ten labels of one track in room order, so index r - 1 holds room r. The prefix
    // needs its trailing space to build names such as "Level 4 Text".
    auto labels = [&](const char* prefix) {
        std::vector<std::string> out;
        for (int r = 1; r <= 10; ++r) out.push_back(ls.text(prefix + std::to_string(r) + " Text"));
        return out;
    };
    const std::vector<std::string> plainRooms = {"Room 1", "Room 2", "Room 3", "Room 4", "Room 5",
                                                 "Room 6", "Room 7", "Room 8", "Room 9", "Room 10"};
    std::vector<std::string> world2 = plainRooms;
    for (int r = 4; r <= 10; ++r) world2[static_cast<size_t>(r - 1)] = "Locked";  // 12 done: up to W2L3
    ls.menu().ChangeWorld(2);
    EXPECT_EQ(labels("Level "), world2);
    EXPECT_EQ(ls.text("World Name"), "World 2");
    EXPECT_EQ(ls.text("World Description"), "Flying is also a thing.");

    // The reset pack: "World 1".."World 9" and "Void", played from room 10 down.
    ls.menu().ChangeWorld(40);
    // Two reset rooms are done, so 10 - 2 = 8 is the lowest open room. The list starts at room 1,
    // which puts the seven locked rooms first.
    EXPECT_EQ(labels("Reset Level "),
              (std::vector<std::string>{"Locked", "Locked", "Locked", "Locked", "Locked", "Locked", "Locked",
                                        "World 8", "World 9", "Void"}));
    EXPECT_EQ(labels("Level "), plainRooms) << "another track's labels stay plain";
    EXPECT_EQ(ls.text("World Name"), "The Reset");
    EXPECT_EQ(ls.text("World Description"), "");
    EXPECT_EQ(ls.any("World Image")->getComponent<eng::ui::Image>()->sprite, "menus/world_40");

    // A fraction selects the world for the labels but shows nothing new.
    ls.menu().ChangeWorld(2.5f);
    // Only the whole part is kept, and the room labels follow from it, while the name still shows
    // what ChangeWorld(40) left behind.
    EXPECT_EQ(ls.menu().world, 2);
    EXPECT_EQ(labels("Level "), world2);
    EXPECT_EQ(ls.text("World Name"), "The Reset");

    // No world at all: every label plain, the texts kept.
    for (float none : {11.0f, 50.0f, -3.0f, NAN, 1e30f}) {
        SCOPED_TRACE(none);
        // 11 and 50 fall outside the world numbers in use and -3 lies below them. NAN and 1e30
        // have no int value, and converting such a float to int is undefined in C++, so they must
        // be caught before any conversion.
        ls.menu().ChangeWorld(none);
        EXPECT_EQ(labels("Level "), plainRooms);
        EXPECT_EQ(labels("Companion Level "), plainRooms);
        // Reset room 1 read "Locked" under world 40, so the plain label here shows that the lock
        // wording is taken away again.
        EXPECT_EQ(ls.text("Reset Level 1 Text"), "World 1");
        EXPECT_EQ(ls.text("World Name"), "The Reset");
    }
    EXPECT_EQ(ls.g.failures(), std::vector<std::string>{});
}

// A room button of another track than the current world's, or no room: "Loading..." and nothing.
TEST(LevelSelectMenu, PressesOutsideTheCurrentTrackLoadNothing) {
    // These counters open every room of all three tracks, so a press that loads nothing below
    // cannot be put down to the unlock rule.
    LevelSelect ls({.main = 89, .companion = 30, .reset = 10});
    ls.open();
    ASSERT_GT(ls.enter(), 0);
    // The first three presses pair a world with another track's handler. The last three use the
    // right handler but step off the ends of the range 1 to 10.
    for (Press p : {Press{10, Track::Main, 1, false}, Press{1, Track::Companion, 1, false},
                    Press{20, Track::Reset, 10, false}, Press{1, Track::Main, 0, false},
                    Press{1, Track::Main, 11, false}, Press{40, Track::Reset, -1, false}}) {
        SCOPED_TRACE(testing::Message() << "world " << p.world << " room " << p.room);
        press(ls, p);
        EXPECT_EQ(ls.text("Loading Text"), "Loading...");
        // One frame is all an open room needs to bring up its scene, so a load requested by
        // mistake would show by now.
        ls.g.runFrames(1);
        EXPECT_EQ(ls.g.scene(), "Main Menu");
    }
}

TEST(LevelSelectMenu, MissingLoadingTextIsReportedAndLoadsNothing) {
    LevelSelect ls;
    ls.open();
    ASSERT_GT(ls.enter(), 0);
    ls.g.e().destroy(*ls.any("Loading Text"));
    ls.g.runFrames(1);
    // Cleared after the removal and just before the press, so that the single failure expected
    // below can only come from the press.
    ls.g.log.clear();
    ls.menu().LoadLevel(1);
    ls.g.runFrames(1);
    EXPECT_EQ(ls.g.scene(), "Main Menu");
    ASSERT_EQ(ls.g.failures().size(), 1u);
    EXPECT_NE(ls.g.failures()[0].find("Loading Text"), std::string::npos) << ls.g.failures()[0];
}

TEST(LevelSelectMenu, WebEditionMatchesWidthAndHeightEvenly) {
    for (bool web : {false, true}) {
        SCOPED_TRACE(web);
        LevelSelect ls;
        // The object has to exist before open() loads the menu, and it is kept alive so that the
        // scene load does not remove it.
        if (web) ls.g.e().keepAlive(ls.g.e().createObject("PlimsaPlugin"));
        ls.open();
        auto* canvas = ls.canvas()->getComponent<eng::ui::Canvas>();
        EXPECT_EQ(canvas->matchWidthOrHeight, web ? 0.5f : 0.0f);
    }
}

}  // namespace
