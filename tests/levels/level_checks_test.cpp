// What every level set must show, checked over the level files with drawing skipped: no lazy
// script finishes a level, a solution survives sloppy timing, no map copies another, every
// level-object class is met, the abilities are needed, a level is more than one flat run, and a
// solution's length fits. `scripts/level_report.py` prints the same figures for every level.
//
// Each per-level check runs over a list of the levels that must pass it. The lists hold the
// levels that pass today, so a change that breaks one of them fails here; each list grows to
// every level as the levels are redesigned (add a level once its figures pass in the report).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/level_checks.h"
#include "engine/input/input_script.h"
#include "game/game_types.h"
#include "tests/support/harness.h"

namespace lv = app::levels;

namespace {

std::vector<lv::KeyEvent> eventsOf(const std::string& script) {
    std::string error;
    auto events = lv::keyEvents(script, error);
    EXPECT_TRUE(events) << error;
    return events ? *events : std::vector<lv::KeyEvent>{};
}

const lv::LevelFile* levelNamed(const std::string& name) {
    static const auto all = lv::levelFiles();
    for (const auto& l : all)
        if (l.name == name) return &l;
    return nullptr;
}

std::string solutionOf(const std::string& name) {
    const lv::LevelFile* l = levelNamed(name);
    return l && !l->solution.empty() ? testing_support::readFile(l->solution) : std::string{};
}

}  // namespace

// ---- the measuring itself ------------------------------------------------------------------

TEST(LevelChecksScripts, KeyEventsNumberTheFramesAsTheInputModuleDoes) {
    struct Case {
        const char* script;
        std::vector<lv::KeyEvent> events;
    } cases[] = {
        // a line without a frame number is the frame after the previous line's
        {"{\"press\": [\"RightArrow\"]}\n{\"press\": [\"Space\"]}\n",
         {{1, true, "RightArrow"}, {2, true, "Space"}}},
        // a blank line is a frame of its own; a comment is none
        {"# made by hand\n{\"frame\": 10, \"press\": [\"Z\"]}\n\n{\"release\": [\"Z\"]}\n",
         {{10, true, "Z"}, {12, false, "Z"}}},
        // presses come before releases within a line, whatever the order of the fields
        {"{\"frame\": 5, \"release\": [\"Space\"], \"press\": [\"Space\", \"C\"]}\n",
         {{5, true, "Space"}, {5, true, "C"}, {5, false, "Space"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto events = eventsOf(c.script);
        EXPECT_EQ(events, c.events);
        // Written out again, the events read back the same.
        EXPECT_EQ(eventsOf(lv::scriptText(events)), c.events);
    }
    std::string error;
    EXPECT_FALSE(lv::keyEvents("{\"frame\": 3, \"stick\": 0.5}\n", error)) << "a stick is no key";
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(lv::keyEvents("{\"frame\": 3}\n{\"frame\": 2}\n", error)) << "frames must go forward";
}

TEST(LevelChecksScripts, ARepressAfterAReleaseInOneFrameMovesToTheNextFrame) {
    // Release then press of Space in frame 7 cannot share a line (a line presses first); the
    // press joins frame 8's line, before its release, and what comes later stays where it was.
    const std::vector<lv::KeyEvent> events = {{7, false, "Space"}, {7, true, "Space"}, {8, false, "Z"}, {9, true, "Z"}};
    EXPECT_EQ(eventsOf(lv::scriptText(events)),
              (std::vector<lv::KeyEvent>{{7, false, "Space"}, {8, true, "Space"}, {8, false, "Z"}, {9, true, "Z"}}));
}

TEST(LevelChecksScripts, JitterMovesEveryEventWithinFiveFramesAndKeepsTheirOrder) {
    std::vector<lv::KeyEvent> events;
    for (long long f : {1, 2, 3, 40, 40, 41, 300, 306, 600})
        events.push_back({f, events.size() % 2 == 0, events.size() % 3 ? "Space" : "RightArrow"});
    std::set<std::vector<long long>> seen;
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        const auto moved = lv::jittered(events, seed);
        EXPECT_EQ(moved, lv::jittered(events, seed)) << "the same seed moves the same way";
        ASSERT_EQ(moved.size(), events.size());
        std::vector<long long> frames;
        for (size_t i = 0; i < moved.size(); ++i) {
            EXPECT_EQ(moved[i].key, events[i].key);
            EXPECT_EQ(moved[i].press, events[i].press);
            EXPECT_GE(moved[i].frame, 1);
            EXPECT_LE(std::abs(moved[i].frame - events[i].frame), 5) << "seed " << seed;
            if (i > 0) {
                if (events[i].frame > events[i - 1].frame) EXPECT_GT(moved[i].frame, moved[i - 1].frame) << "seed " << seed;
                else EXPECT_GE(moved[i].frame, moved[i - 1].frame) << "seed " << seed;
            }
            frames.push_back(moved[i].frame);
        }
        seen.insert(frames);
        // Still a valid script.
        std::string error;
        EXPECT_TRUE(eng::InputScript::parse(lv::scriptText(moved), "jittered", error)) << error;
    }
    EXPECT_GT(seen.size(), 40u) << "seeds must give different replays";
    EXPECT_NE(lv::levelSeed("W5L6"), lv::levelSeed("W5L4"));
}

TEST(LevelChecksScripts, WithoutAKeyDropsItsPressesAndReleasesOnly) {
    const std::vector<lv::KeyEvent> events = {{1, true, "RightArrow"}, {20, true, "Z"}, {20, true, "Space"},
                                              {40, false, "Z"}, {41, false, "Space"}};
    EXPECT_EQ(lv::without(events, "Z"),
              (std::vector<lv::KeyEvent>{{1, true, "RightArrow"}, {20, true, "Space"}, {41, false, "Space"}}));
    EXPECT_EQ(lv::without(events, "C"), events);
}

TEST(LevelChecksScripts, LazyScriptsPressTheJumpAsNamed) {
    struct Case {
        const char* name;
        std::vector<lv::KeyEvent> first;  // the first events
    } cases[] = {
        {"Right", {{1, true, "RightArrow"}}},
        {"Left+held", {{1, true, "LeftArrow"}, {1, true, "Space"}}},
        {"Right+tap6", {{1, true, "RightArrow"}, {60, true, "Space"}, {66, false, "Space"}, {120, true, "Space"}}},
        {"Right+10/s", {{1, true, "RightArrow"}, {60, true, "Space"}, {70, false, "Space"}, {120, true, "Space"}}},
        {"Left+20/s", {{1, true, "LeftArrow"}, {60, true, "Space"}, {80, false, "Space"}, {120, true, "Space"}}},
        {"Right+10x2/s", {{1, true, "RightArrow"}, {30, true, "Space"}, {40, false, "Space"}, {60, true, "Space"}}},
    };
    EXPECT_EQ(lv::lazyScripts().size(), 12u) << "two directions, six jump patterns each";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto it = std::find_if(lv::lazyScripts().begin(), lv::lazyScripts().end(),
                               [&](const lv::LazyScript& s) { return s.name == c.name; });
        ASSERT_NE(it, lv::lazyScripts().end());
        auto events = eventsOf(lv::lazyScriptText(*it, lv::kLazyFrames));
        ASSERT_GE(events.size(), c.first.size());
        events.resize(c.first.size());
        EXPECT_EQ(events, c.first);
        // Each pattern repeats within the early stop's period.
        EXPECT_EQ(lv::kLazyPeriod % it->every, 0);
    }
}

TEST(LevelChecksMaps, OverlapIsTheShareOfDrawnCellsAlike) {
    struct Case {
        std::vector<std::string> a, b;
        double share;
    } cases[] = {
        {{"#..#", "####"}, {"#..#", "####"}, 1.0},
        {{"#..."}, {"...#"}, 0.0},
        {{"....", "    "}, {"...."}, 0.0},          // nothing drawn in either
        {{"##", "^^"}, {"##", "##"}, 2.0 / 4.0},     // same drawn cells, two of four alike
        {{"###", "#"}, {"###", "#..C"}, 4.0 / 5.0},  // rows of other widths line up on the left
        {{"#.#"}, {"# #"}, 1.0},                      // "." and " " are both empty
        {{"#", "#", "#"}, {"#"}, 1.0 / 3.0},          // a map's missing rows are empty
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(lv::mapOverlap(c.a, c.b), c.share);
        EXPECT_DOUBLE_EQ(lv::mapOverlap(c.b, c.a), c.share) << "the overlap is symmetric";
    }
}

TEST(LevelChecksPaths, BacktrackingIsMeasuredAgainstTheOverallDirection) {
    struct Case {
        std::vector<eng::Vec2> path;
        float minY, maxY, travel, backtrack;
    } cases[] = {
        {{{0, 0}, {1, 0.5f}, {2, 0}, {5, -1}}, -1, 0.5f, 5, 0},
        {{{0, 0}, {4, 0}, {1, 3}, {3, 3}, {10, 0}}, 0, 3, 10, 3},    // back 3 from the farthest point
        {{{0, 0}, {-6, 0}, {-2, 1}, {-9, 0}}, 0, 1, -9, 4},          // a level played leftwards
        {{{0, 0}, {8, 0}, {6, 0}, {9, 0}, {2, 0}, {12, 0}}, 0, 0, 12, 7},  // the farthest retreat counts
    };
    for (const Case& c : cases) {
        const lv::PathFigures f = lv::pathFigures(c.path);
        EXPECT_FLOAT_EQ(f.minY, c.minY);
        EXPECT_FLOAT_EQ(f.maxY, c.maxY);
        EXPECT_FLOAT_EQ(f.travel, c.travel);
        EXPECT_FLOAT_EQ(f.backtrack, c.backtrack);
    }
}

TEST(LevelChecksObjects, TheClassListIsTheRegisteredLevelObjects) {
    const auto& names = game::levelObjectTypeNames();
    EXPECT_EQ(names.size(), std::set<std::string>(names.begin(), names.end()).size()) << "no name twice";
    for (const char* name : {"Enemy", "FloorEnemy", "LavaPool", "Bomb", "Spawner", "LP1Enemy", "WallDecoration"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_EQ(std::find(names.begin(), names.end(), "PlayerHealth"), names.end()) << "the cat's own parts are no level object";
}

// ---- the checks over the level files -----------------------------------------------------

namespace {

// ---- lists begin
// Levels no lazy script finishes (W1L1 may be finished by running right). Grows to every level but W1L1.
const std::set<std::string> kNotLazy = {
    "W1L2", "W1L3", "W1L4", "W1L5", "W1L6", "W1L7", "W1L8", "W1L9", "W1L10", "W2L1", "W2L2", "W2L3", "W2L4",
    "W2L5", "W2L6", "W2L7", "W2L8", "W2L9", "W2L10", "W3L1", "W3L2", "W3L3", "W3L4", "W3L5", "W3L6", "W3L7",
    "W3L8", "W3L9", "W3L10", "W4L1", "W4L2", "W4L3", "W4L4", "W4L5", "W4L6", "W4L7", "W4L8", "W4L9", "W4L10",
    "W5L1", "W5L2", "W5L3", "W5L4", "W5L5", "W5L6", "W5L7", "W5L8", "W5L9", "W5L10", "W6L1", "W6L2", "W6L3",
    "W6L4", "W6L5", "W6L6", "W6L7", "W6L8", "W6L9", "W6L10", "W7L1", "W7L2", "W7L3", "W7L4", "W7L5", "W7L6",
    "W7L7", "W7L8", "W7L9", "W7L10", "W8L1", "W8L2", "W8L3", "W8L4", "W8L5", "W8L6", "W8L7", "W8L9", "W8L10",
    "W9L1", "W9L2", "W9L3", "W9L5", "W9L7", "W9L8", "W9L9", "W9L10", "LP1L2", "LP1L3", "LP1L4", "LP1L6",
    "LP1L8", "LP1L9", "LP1L10", "LP1L11", "LP1L12", "LP1L13", "LP1L14", "LP1L15", "LP1L16", "LP1L17",
    "LP1L18", "LP1L19", "LP1L20", "LP1L21", "LP1L22", "LP1L23", "LP1L24", "LP1L25", "LP1L26", "LP1L27",
    "LP1L28", "LP1L29", "LP1L30", "LP2L1", "LP2L2", "LP2L3", "LP2L4", "LP2L5", "LP2L6", "LP2L7", "LP2L8",
    "LP2L10",
};

// Levels whose solution finishes at least 18 of its 20 jittered replays, with the replays (by number)
// that did not. Grows to every level.
const std::map<std::string, std::set<int>> kForgiving = {
    {"W1L1", {}},
    {"W1L2", {}},
    {"W1L3", {}},
    {"W1L4", {}},
    {"W1L5", {}},
    {"W1L6", {}},
    {"W1L7", {}},
    {"W1L8", {}},
    {"W1L9", {}},
    {"W1L10", {}},
    {"W2L1", {}},
    {"W2L2", {}},
    {"W2L3", {}},
    {"W2L4", {}},
    {"W2L5", {}},
    {"W2L6", {}},
    {"W2L7", {}},
    {"W2L8", {}},
    {"W2L9", {}},
    {"W2L10", {}},
    {"W3L1", {}},
    {"W3L2", {5}},
    {"W3L3", {}},
    {"W3L4", {}},
    {"W3L5", {}},
    {"W3L6", {}},
    {"W3L7", {}},
    {"W3L8", {}},
    {"W3L9", {}},
    {"W3L10", {}},
    {"W4L1", {}},
    {"W4L2", {}},
    {"W4L3", {12}},
    {"W4L4", {}},
    {"W4L5", {}},
    {"W4L6", {1}},
    {"W4L7", {}},
    {"W4L8", {}},
    {"W4L9", {}},
    {"W4L10", {6}},
    {"W5L1", {5, 19}},
    {"W5L2", {6}},
    {"W5L3", {}},
    {"W5L4", {3}},
    {"W5L5", {7}},
    {"W5L6", {}},
    {"W5L7", {}},
    {"W5L8", {}},
    {"W5L9", {}},
    {"W5L10", {}},
    {"W6L1", {}},
    {"W6L2", {}},
    {"W6L3", {}},
    {"W6L4", {}},
    {"W6L5", {}},
    {"W6L6", {}},
    {"W6L7", {}},
    {"W6L8", {}},
    {"W6L9", {}},
    {"W6L10", {}},
    {"W7L1", {}},
    {"W7L2", {}},
    {"W7L3", {}},
    {"W7L4", {}},
    {"W7L5", {}},
    {"W7L6", {14, 19}},
    {"W7L7", {}},
    {"W7L8", {8, 16}},
    {"W7L9", {}},
    {"W7L10", {}},
    {"W8L2", {}},
    {"W8L3", {}},
    {"W8L4", {}},
    {"W8L5", {}},
    {"W8L6", {}},
    {"W8L7", {1}},
    {"W9L1", {}},
    {"W9L3", {}},
    {"W9L4", {}},
    {"W9L6", {}},
    {"W9L7", {}},
    {"W9L8", {}},
    {"W9L10", {}},
    {"LP1L1", {}},
    {"LP1L3", {}},
    {"LP1L4", {}},
    {"LP1L5", {}},
    {"LP1L9", {}},
    {"LP1L11", {13, 16}},
    {"LP1L13", {}},
    {"LP1L16", {}},
    {"LP1L17", {14}},
    {"LP1L18", {}},
    {"LP1L19", {}},
    {"LP2L2", {}},
    {"LP2L3", {}},
    {"LP2L5", {}},
    {"LP2L6", {}},
    {"LP2L7", {}},
    {"LP2L8", {}},
    {"LP2L9", {}},
};
constexpr int kCiReplays = 2;

// Levels whose solution does not finish without steam. The set must come to hold at least
// 12 levels of worlds 2 to 6.
const std::set<std::string> kNeedsSteam = {
    "W2L1", "W2L2", "W2L3", "W2L4", "W2L5", "W2L6", "W2L7", "W2L8", "W2L9", "W2L10", "W3L1", "W3L2", "W3L8",
    "W3L9", "W3L10", "W4L2", "W4L8", "W4L9", "W4L10", "W5L8", "W6L3", "W6L8", "W6L10", "LP2L2", "LP2L3",
    "LP2L4", "LP2L5", "LP2L6",
};

// Levels whose solution does not finish without switch. The set must come to hold at least
// 8 levels of worlds 4 to 7.
const std::set<std::string> kNeedsSwitch = {
    "W4L1", "W4L2", "W4L3", "W4L5", "W4L7", "W4L9", "W4L10", "W5L4", "W5L9", "W5L10", "W6L5", "W6L10", "W7L2",
    "W7L6",
};

// Levels whose solution does not finish without bomb. The set must come to hold at least
// 6 levels of worlds 6 to 8.
const std::set<std::string> kNeedsBomb = {
    "W6L1", "W6L2", "W6L3", "W6L4", "W6L5", "W6L6", "W6L7", "W6L8", "W6L9", "W6L10", "W7L7", "W8L4", "W8L10",
    "W9L1", "LP2L6", "LP2L7", "LP2L8",
};

// Main levels whose solution is more than a single run within 5 units of height. At most one main
// level in four may be missing from it in the end.
const std::set<std::string> kNotSingleRun = {
    "W1L1", "W1L2", "W1L3", "W1L4", "W1L5", "W1L6", "W1L7", "W1L8", "W1L9", "W1L10", "W2L1", "W2L2", "W2L3",
    "W2L4", "W2L5", "W2L6", "W2L7", "W2L8", "W2L9", "W2L10", "W3L1", "W3L2", "W3L3", "W3L4", "W3L5", "W3L6",
    "W3L7", "W3L8", "W3L9", "W3L10", "W4L1", "W4L2", "W4L3", "W4L4", "W4L5", "W4L6", "W4L7", "W4L8", "W4L9",
    "W4L10", "W5L1", "W5L2", "W5L3", "W5L4", "W5L5", "W5L6", "W5L7", "W5L8", "W5L9", "W5L10", "W6L1", "W6L2",
    "W6L3", "W6L4", "W6L5", "W6L6", "W6L7", "W6L8", "W6L9", "W6L10", "W7L1", "W7L2", "W7L3", "W7L4", "W7L5",
    "W7L6", "W7L7", "W7L8", "W7L9", "W7L10", "W8L2", "W8L3", "W8L4", "W8L5", "W8L6", "W8L8", "W8L9", "W9L1",
    "W9L3", "W9L4", "W9L5", "W9L6", "W9L8", "W9L9",
};

// Levels whose solution's length fits (15 to 60 s, or the pack level's countdown). Grows to every level.
const std::set<std::string> kLengthFits = {
    "W1L1", "W1L2", "W1L3", "W1L4", "W1L5", "W1L6", "W1L7", "W1L8", "W1L9", "W1L10", "W2L1", "W2L2", "W2L3",
    "W2L4", "W2L5", "W2L6", "W2L7", "W2L8", "W2L9", "W2L10", "W3L1", "W3L2", "W3L3", "W3L4", "W3L5", "W3L6",
    "W3L7", "W3L8", "W3L9", "W3L10", "W4L1", "W4L2", "W4L3", "W4L4", "W4L5", "W4L6", "W4L7", "W4L8", "W4L9",
    "W4L10", "W5L1", "W5L2", "W5L3", "W5L4", "W5L5", "W5L6", "W5L7", "W5L8", "W5L9", "W5L10", "W6L1", "W6L2",
    "W6L3", "W6L4", "W6L5", "W6L6", "W6L7", "W6L8", "W6L9", "W6L10", "W7L1", "W7L2", "W7L3", "W7L4", "W7L5",
    "W7L6", "W7L7", "W7L8", "W7L9", "W7L10", "W8L1", "W8L2", "W8L3", "W8L4", "W8L5", "W8L6", "W8L7", "W8L8",
    "W8L9", "W8L10", "W9L1", "W9L2", "W9L3", "W9L4", "W9L5", "W9L6", "W9L7", "W9L8", "W9L9", "W9L10", "LP1L1",
    "LP1L2", "LP1L3", "LP1L4", "LP1L5", "LP1L6", "LP1L7", "LP1L8", "LP1L9", "LP1L10", "LP1L11", "LP1L12",
    "LP1L13", "LP1L14", "LP1L15", "LP1L16", "LP1L17", "LP1L18", "LP1L19", "LP1L20", "LP1L21", "LP1L22",
    "LP1L23", "LP1L24", "LP1L25", "LP1L26", "LP1L27", "LP1L28", "LP1L29", "LP1L30", "LP2L1", "LP2L2", "LP2L3",
    "LP2L4", "LP2L5", "LP2L6", "LP2L7", "LP2L8", "LP2L9", "LP2L10",
};

// Main levels whose solution may take any time: the first lessons, the cinematic levels, the last room.
const std::set<std::string> kLengthExempt = {
    "W1L1", "W1L2", "W1L3", "W2L1", "W4L1", "W6L1", "W7L1", "W8L1", "W9L1", "W9L10",
};

// Map pairs sharing more than 60% of their drawn cells today (by name order). Only shrinks.
constexpr double kCopyLimit = 0.60;
const std::set<std::pair<std::string, std::string>> kKnownCopies = {
    {"LP1L1", "LP1L29"},
    {"LP1L11", "LP1L15"},
    {"LP1L11", "LP1L17"},
    {"LP1L11", "LP1L18"},
    {"LP1L11", "LP1L21"},
    {"LP1L11", "LP1L23"},
    {"LP1L11", "LP1L24"},
    {"LP1L11", "LP1L25"},
    {"LP1L14", "LP1L20"},
    {"LP1L15", "LP1L17"},
    {"LP1L15", "LP1L18"},
    {"LP1L15", "LP1L23"},
    {"LP1L15", "LP1L24"},
    {"LP1L17", "LP1L18"},
    {"LP1L17", "LP1L23"},
    {"LP1L17", "LP1L24"},
    {"LP1L18", "LP1L24"},
    {"LP1L2", "LP1L4"},
    {"LP1L2", "LP1L7"},
    {"LP1L21", "LP1L23"},
    {"LP1L21", "LP1L24"},
    {"LP1L21", "LP1L25"},
    {"LP1L23", "LP1L24"},
    {"LP1L23", "LP1L25"},
    {"LP1L24", "LP1L25"},
    {"LP1L26", "LP1L27"},
    {"LP1L29", "LP1L30"},
    {"LP1L4", "LP1L5"},
    {"LP1L4", "LP1L7"},
};

// Level-object classes no level places today. Only shrinks, to none.
const std::set<std::string> kNotMetYet = {
    "Bomb", "Explosion", "LavaHitParticles", "Magnet", "ObjectDestroyer", "RealCompanionButton",
    "SelfDestruct", "Spawner",
};
// ---- lists end

// The solution's replay, once per level for the checks that read it.
const lv::Outcome& solutionRun(const std::string& level) {
    static std::map<std::string, lv::Outcome> runs;
    auto it = runs.find(level);
    if (it == runs.end()) {
        lv::PlayOptions o;
        o.trackPath = true;
        it = runs.emplace(level, lv::play(level, solutionOf(level), o)).first;
    }
    return it->second;
}

std::vector<std::string> names(const std::set<std::string>& s) { return {s.begin(), s.end()}; }
template <class V>
std::vector<std::string> names(const std::map<std::string, V>& m) {
    std::vector<std::string> out;
    for (const auto& [k, v] : m) out.push_back(k);
    return out;
}
std::string caseName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

}  // namespace

// No lazy script finishes the level within 7,200 frames (the runs stop early once the level has
// come to rest or the cat is trapped). Holding one direction alone is LevelRun's job already. To
// keep CI to a few minutes, each level plays Right with the jump held and one more of the jump
// patterns, taken in turn along the list so that every pattern is played on some levels in every
// run; the report plays all of them on every level.
class LazyCheck : public ::testing::TestWithParam<std::string> {};
TEST_P(LazyCheck, NoLazyScriptFinishesIt) {
    const std::string& level = GetParam();
    ASSERT_TRUE(levelNamed(level)) << "no level file " << level;
    std::vector<lv::LazyScript> jumping;
    for (const lv::LazyScript& script : lv::lazyScripts())
        if (script.hold != 0) jumping.push_back(script);
    ASSERT_EQ(jumping.front().name, "Right+held");
    const auto index = static_cast<size_t>(std::distance(kNotLazy.begin(), kNotLazy.find(level)));
    for (const lv::LazyScript& script : {jumping.front(), jumping[1 + index % (jumping.size() - 1)]}) {
        lv::PlayOptions o;
        o.frames = lv::kLazyFrames;
        o.period = lv::kLazyPeriod;
        EXPECT_FALSE(lv::play(level, lv::lazyScriptText(script, o.frames), o).finished(level))
            << script.name << " finishes " << level;
    }
}
INSTANTIATE_TEST_SUITE_P(Levels, LazyCheck, ::testing::ValuesIn(names(kNotLazy)), caseName);

// The jittered replays that finished when the level was listed still finish. CI plays the first
// kCiReplays of the report's 20 (the report plays them all: at least 18 must finish).
class JitterCheck : public ::testing::TestWithParam<std::string> {};
TEST_P(JitterCheck, JitteredReplaysOfTheSolutionFinish) {
    const std::string& level = GetParam();
    std::string error;
    const auto events = lv::keyEvents(solutionOf(level), error);
    ASSERT_TRUE(events) << error;
    // The solution test's three minutes: a replay that finishes stops at the exit, so the run
    // of the unjittered solution (for its length) is not needed here.
    constexpr int kThreeMinutes = 60 * 60 * 3;
    const std::set<int>& failedToday = kForgiving.at(level);
    for (int i = 0; i < kCiReplays; ++i)
        if (!failedToday.count(i)) {
            EXPECT_TRUE(lv::finishes(level, lv::jitteredReplay(level, *events, i), kThreeMinutes))
                << "jittered replay " << i << " of " << level << " does not finish";
        }
}
INSTANTIATE_TEST_SUITE_P(Levels, JitterCheck, ::testing::ValuesIn(names(kForgiving)), caseName);

// The solution presses the ability's key, and without those presses it does not finish.
class AbilityCheck : public ::testing::TestWithParam<std::string> {};
TEST_P(AbilityCheck, TheSolutionNeedsItsAbility) {
    const std::string& level = GetParam();
    const lv::Outcome& run = solutionRun(level);
    ASSERT_TRUE(run.finished(level)) << "the solution itself does not finish";
    std::string error;
    const auto events = lv::keyEvents(solutionOf(level), error);
    ASSERT_TRUE(events) << error;
    for (const lv::Ability& a : lv::abilities()) {
        const bool listed = (a.name == std::string("steam") && kNeedsSteam.count(level)) ||
                            (a.name == std::string("switch") && kNeedsSwitch.count(level)) ||
                            (a.name == std::string("bomb") && kNeedsBomb.count(level));
        if (!listed) continue;
        const auto less = lv::withoutAbility(*events, a);
        ASSERT_TRUE(less) << "the solution never uses " << a.name;
        EXPECT_FALSE(lv::finishes(level, *less, run.frames + lv::kAbilityGrace))
            << level << " finishes without " << a.name;
    }
}
std::vector<std::string> abilityLevels() {
    std::set<std::string> all = kNeedsSteam;
    all.insert(kNeedsSwitch.begin(), kNeedsSwitch.end());
    all.insert(kNeedsBomb.begin(), kNeedsBomb.end());
    return names(all);
}
INSTANTIATE_TEST_SUITE_P(Levels, AbilityCheck, ::testing::ValuesIn(abilityLevels()), caseName);

// One replay of the solution per level for both of these:
// - shape: the path is more than a single run in one direction within 5 units of height;
// - length: a main level's solution takes 15 to 60 s (the first lessons, the cinematic levels and
//   the last room aside); a pack level's finishes before its countdown runs out.
class SolutionCheck : public ::testing::TestWithParam<std::string> {};
TEST_P(SolutionCheck, ThePathIsMoreThanOneFlatRunAndTheLengthFits) {
    const std::string& level = GetParam();
    const lv::Outcome& run = solutionRun(level);
    ASSERT_TRUE(run.finished(level)) << "the solution itself does not finish";
    if (kNotSingleRun.count(level)) {
        const lv::PathFigures f = lv::pathFigures(run.path);
        EXPECT_TRUE(f.backtrack >= lv::kSingleRunBacktrack || f.height() > lv::kSingleRunHeight)
            << level << " is a single run now: height " << f.height() << ", back-tracking " << f.backtrack;
    }
    if (!kLengthFits.count(level)) return;
    const double seconds = run.frames / 60.0;
    if (level.rfind("LP", 0) == 0) {
        if (run.countdownStart >= 0) {
            EXPECT_GT(run.countdownLeft, 0) << "the countdown ran out";
        }
    } else if (!kLengthExempt.count(level)) {
        EXPECT_GE(seconds, 15.0);
        EXPECT_LE(seconds, 60.0);
    }
}
std::vector<std::string> solutionLevels() {
    std::set<std::string> all = kNotSingleRun;
    all.insert(kLengthFits.begin(), kLengthFits.end());
    return names(all);
}
INSTANTIATE_TEST_SUITE_P(Levels, SolutionCheck, ::testing::ValuesIn(solutionLevels()), caseName);

// No two maps share more than 60% of their drawn cells, but for the pairs listed (which only
// shrinks). The figures go to the XML report.
TEST(LevelSet, NoMapCopiesAnother) {
    const auto all = lv::levelFiles();
    std::vector<std::vector<std::string>> maps;
    for (const auto& l : all) maps.push_back(lv::levelMap(l.level));
    int copies = 0;
    double largest = 0;
    for (size_t a = 0; a < all.size(); ++a)
        for (size_t b = a + 1; b < all.size(); ++b) {
            const double share = lv::mapOverlap(maps[a], maps[b]);
            largest = std::max(largest, share);
            if (share <= kCopyLimit) continue;
            ++copies;
            EXPECT_TRUE(kKnownCopies.count({all[a].name, all[b].name}))
                << all[a].name << " and " << all[b].name << " share " << share * 100 << "% of their cells";
        }
    RecordProperty("map_pairs_over_60_percent", copies);
    RecordProperty("largest_overlap_percent", static_cast<int>(largest * 100));
    for (const auto& [a, b] : kKnownCopies) {
        ASSERT_TRUE(levelNamed(a) && levelNamed(b)) << a << " or " << b << " has no level file: drop the pair";
        EXPECT_GT(lv::mapOverlap(lv::levelMap(levelNamed(a)->level), lv::levelMap(levelNamed(b)->level)), kCopyLimit)
            << a << " and " << b << " are no copies any more: drop the pair";
    }
}

// Every level-object class is placed in some level, but for the ones listed (which only
// shrinks). Loads every level once.
TEST(LevelSet, EveryLevelObjectClassIsMet) {
    std::set<std::string> met;
    for (const auto& l : lv::levelFiles()) {
        lv::PlayOptions o;
        o.frames = 0;
        const lv::Outcome load = lv::play(l.name, "", o);
        met.insert(load.placed.begin(), load.placed.end());
    }
    int unmet = 0;
    for (const std::string& c : game::levelObjectTypeNames()) {
        if (met.count(c)) {
            EXPECT_FALSE(kNotMetYet.count(c)) << c << " is met now: drop it from the list";
            continue;
        }
        ++unmet;
        EXPECT_TRUE(kNotMetYet.count(c)) << "no level places " << c;
    }
    RecordProperty("classes_met_by_no_level", unmet);
}
