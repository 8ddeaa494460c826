// Every level file: it loads without an error or warning line, its solution (NAME.solution beside
// it) reaches the exit without a death, and no lazy script (one direction held, with or without a
// jump every second) finishes it within two minutes of game time. Runs skip drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <utility>
#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/level_checks.h"
#include "app/setup.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/rigidbody2d.h"
#include "game/cat/companions/real_companion.h"
#include "game/cat/health/player_health.h"
#include "tests/support/game_engine.h"
#include "tests/support/harness.h"

namespace {

using app::levels::LevelFile;
using app::levels::levelFiles;
using app::levels::Outcome;

Outcome play(const std::string& level, const std::string& script, int frames, int period = 0, int phase = 0) {
    app::levels::PlayOptions o;
    o.frames = frames;
    o.period = period;
    o.phase = phase;
    return app::levels::play(level, script, o);
}

// The lazy scripts repeat every second (the jump comes once a second).
constexpr int kLazyPeriod = app::levels::kLazyPeriod;

// One direction held, with or without a one-frame jump every second.
std::string lazyScript(const char* key, bool jump, int frames) {
    return app::levels::lazyScriptText({"", key, jump ? 1 : 0, 60}, frames);
}

}  // namespace

// One case per level, so the runs spread over the test runner's jobs.
class LevelRun : public ::testing::TestWithParam<LevelFile> {};

// The solution from each point of the six-frame cycle of physics steps against frames, one case
// per level and point so the runs spread over the test runner's jobs. A level reached through a
// door starts at whatever point the previous level left, so every solution must hold from all six.
class LevelSolution : public ::testing::TestWithParam<std::tuple<LevelFile, int>> {};

TEST_P(LevelSolution, ReachesTheExitWithoutADeath) {
    const auto& [l, phase] = GetParam();
    ASSERT_FALSE(l.solution.empty()) << "every level ships its solution";
    Outcome run = play(l.name, testing_support::readFile(l.solution), 60 * 60 * 3, 0, phase);  // three minutes at most
    EXPECT_TRUE(run.problems.empty()) << run.problems.front();
    ASSERT_FALSE(run.scenes.empty()) << "the solution never reached the exit";
    EXPECT_NE(run.scenes.front(), l.name) << "the cat died (the level was reloaded)";
    EXPECT_FALSE(run.died) << "the cat or the hero block died on the way (and came back at the checkpoint)";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSolution, ::testing::Combine(::testing::ValuesIn(levelFiles()), ::testing::Range(0, 6)),
                         [](const ::testing::TestParamInfo<std::tuple<LevelFile, int>>& info) {
                             return std::get<0>(info.param).name + "_StartedAt" + std::to_string(std::get<1>(info.param));
                         });

TEST_P(LevelRun, NoLazyScriptFinishesIt) {
    const LevelFile& l = GetParam();
    if (l.name == "W1L1") GTEST_SKIP() << "the very first level may be finished by running right";
    constexpr int kTwoMinutes = 60 * 120;
    int played = 0;
    for (const char* key : {"RightArrow", "LeftArrow"})
        for (bool jump : {false, true}) {
            SCOPED_TRACE(std::string("holding ") + key + (jump ? " and jumping" : ""));
            Outcome run = play(l.name, lazyScript(key, jump, kTwoMinutes), kTwoMinutes, kLazyPeriod);
            for (const std::string& s : run.scenes) EXPECT_EQ(s, l.name) << "a lazy script finished the level";
            played += run.frames;
        }
    // How much of the four two-minute runs was played before they came to rest (in the XML report).
    RecordProperty("lazy_frames_played", played);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRun, ::testing::ValuesIn(levelFiles()),
                         [](const ::testing::TestParamInfo<LevelFile>& info) { return info.param.name; });

TEST(Levels, ThereAreLevelsToCheck) { EXPECT_FALSE(levelFiles().empty()); }
