/*
 * Checks the translation between scene names and level numbers in both directions, and the rule
 * that opens levels. A table of names drives the parsing functions, loops over each track's range
 * drive the naming function, and the last test tries the unlock rule at its limits. The tests
 * share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/shared/scene_names.h"

using namespace game;

using scenes::Level;
using scenes::Track;

TEST(SceneNames, LevelsOfTheThreeTracks) {
    struct Case {
        const char* scene;
        std::optional<Level> level;
        int mainNumber;
        int world;
    };
    // A main number is (world - 1) * 10 + level, so W3L7 gives 2 * 10 + 7 = 27. LP2 names count
    // down: LP2L10 is number 1 and LP2L1 is number 10. Names outside the main track expect 0 for
    // both number and world.
    const Case cases[] = {
        {"W1L1", Level{Track::Main, 1}, 1, 1},
        {"W3L7", Level{Track::Main, 27}, 27, 3},
        {"W4L7", Level{Track::Main, 37}, 37, 4},
        {"W1L10", Level{Track::Main, 10}, 10, 1},
        {"W9L10", Level{Track::Main, 90}, 90, 9},
        {"LP1L1", Level{Track::Companion, 1}, 0, 0},
        {"LP1L30", Level{Track::Companion, 30}, 0, 0},
        {"LP2L10", Level{Track::Reset, 1}, 0, 0},  // played first
        {"LP2L1", Level{Track::Reset, 10}, 0, 0},
        // Not levels.
        {"W0L1", std::nullopt, 0, 0},
        {"W10L1", std::nullopt, 0, 0},
        {"W1L0", std::nullopt, 0, 0},
        {"W1L11", std::nullopt, 0, 0},
        {"W01L1", std::nullopt, 0, 0},
        {"W1L01", std::nullopt, 0, 0},
        {"w1l1", std::nullopt, 0, 0},
        {"W1L1 ", std::nullopt, 0, 0},
        {"W1L", std::nullopt, 0, 0},
        {"WL1", std::nullopt, 0, 0},
        {"W-1L1", std::nullopt, 0, 0},
        {"LP1L31", std::nullopt, 0, 0},
        {"LP1L0", std::nullopt, 0, 0},
        {"LP2L11", std::nullopt, 0, 0},
        {"LP3L1", std::nullopt, 0, 0},
        {"LP1L", std::nullopt, 0, 0},
        {"Main Menu", std::nullopt, 0, 0},
        {"LP1 Credits", std::nullopt, 0, 0},
        {"", std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        EXPECT_EQ(scenes::levelOf(c.scene), c.level);
        EXPECT_EQ(scenes::mainLevelNumber(c.scene), c.mainNumber);
        EXPECT_EQ(scenes::worldOf(c.scene), c.world);
    }
}

TEST(SceneNames, EveryLevelNameRoundTrips) {
    for (auto [track, count] : {std::pair{Track::Main, 90}, std::pair{Track::Companion, 30}, std::pair{Track::Reset, 10}}) {
        for (int n = 1; n <= count; ++n) {
            std::string name = scenes::sceneOf({track, n});
            ASSERT_FALSE(name.empty());
            EXPECT_EQ(scenes::levelOf(name), (Level{track, n})) << name;
        }
        // The numbers just outside 1 to count must give an empty name.
        EXPECT_EQ(scenes::sceneOf({track, 0}), "");
        EXPECT_EQ(scenes::sceneOf({track, count + 1}), "");
    }
    EXPECT_EQ(scenes::mainLevelScene(4, 7), "W4L7");
    EXPECT_EQ(scenes::sceneOf({Track::Reset, 1}), "LP2L10");
}

TEST(SceneNames, UnlockRuleNeverOverflows) {
    EXPECT_TRUE(scenes::isLevelOpen(1, 0));
    EXPECT_FALSE(scenes::isLevelOpen(2, 0));
    EXPECT_TRUE(scenes::isLevelOpen(91, 90));
    // Adding 1 to INT_MAX would overflow a signed int, so the rule has to compare without that
    // sum.
    EXPECT_TRUE(scenes::isLevelOpen(90, INT_MAX));
    EXPECT_FALSE(scenes::isLevelOpen(1, -1));
}
