// Every level file: it loads without an error or warning line, its solution (NAME.solution beside
// it) reaches the exit without a death, and no lazy script (one direction held, with or without a
// jump every second) finishes it within two minutes of game time. Runs skip drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/setup.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

struct LevelFile {
    std::string name;
    fs::path solution;  // empty when the level has none
};

void PrintTo(const LevelFile& l, std::ostream* os) { *os << l.name; }

std::vector<LevelFile> levelFiles() {
    std::vector<LevelFile> out;
    const fs::path root = fs::path(GAME_ASSETS_DIR) / "levels";
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".level") {
            fs::path sol = it->path();
            sol.replace_extension(".solution");
            out.push_back({it->path().stem().string(), fs::exists(sol) ? sol : fs::path{}});
        }
    std::sort(out.begin(), out.end(), [](const LevelFile& a, const LevelFile& b) { return a.name < b.name; });
    return out;
}

struct Outcome {
    std::vector<std::string> scenes;  // every scene entered after the level, in order
    std::vector<std::string> problems;  // error and warning lines
};

Outcome play(const std::string& level, const std::string& script, int frames) {
    testing_support::TempDir config, data, files;
    testing_support::writeFile(files.path() / "input.txt", script);
    eng::RunOptions o;
    o.headless = true;
    o.noDraw = true;
    o.configDir = config.str();
    o.dataDir = data.str();
    o.inputScript = (files.path() / "input.txt").string();
    Outcome run;
    testing_support::LogCapture log;
    std::string error;
    auto e = app::makeEngine(o, error);
    if (!e) {
        run.problems.push_back(error);
        return run;
    }
    app::createPersistentObjects(*e);
    e->onActiveSceneChanged([&](const std::string&, const std::string& now) { run.scenes.push_back(now); });
    if (!e->loadSceneNow(level)) run.problems.push_back("no scene " + level);
    run.scenes.clear();
    for (int f = 0; f < frames && run.scenes.empty(); ++f) e->runFrame();
    e->notifyQuit();
    for (const auto& [kind, text] : log.lines)
        if (kind == eng::LogKind::Error || kind == eng::LogKind::Warning || kind == eng::LogKind::Exception)
            run.problems.push_back(text);
    return run;
}

std::string lazyScript(const char* key, bool jump, int frames) {
    std::string s = std::string("{\"press\": [\"") + key + "\"]}\n";
    if (jump)
        for (int f = 60; f < frames; f += 60)
            s += "{\"frame\": " + std::to_string(f) + ", \"press\": [\"Space\"]}\n{\"release\": [\"Space\"]}\n";
    return s;
}

}  // namespace

// One case per level, so the runs spread over the test runner's jobs.
class LevelRun : public ::testing::TestWithParam<LevelFile> {};

TEST_P(LevelRun, SolutionReachesTheExitWithoutADeath) {
    const LevelFile& l = GetParam();
    ASSERT_FALSE(l.solution.empty()) << "every level ships its solution";
    Outcome run = play(l.name, testing_support::readFile(l.solution), 60 * 60 * 3);  // three minutes at most
    EXPECT_TRUE(run.problems.empty()) << run.problems.front();
    ASSERT_FALSE(run.scenes.empty()) << "the solution never reached the exit";
    EXPECT_NE(run.scenes.front(), l.name) << "the cat died (the level was reloaded)";
}

TEST_P(LevelRun, NoLazyScriptFinishesIt) {
    const LevelFile& l = GetParam();
    if (l.name == "W1L1") GTEST_SKIP() << "the very first level may be finished by running right";
    constexpr int kTwoMinutes = 60 * 120;
    for (const char* key : {"RightArrow", "LeftArrow"})
        for (bool jump : {false, true}) {
            SCOPED_TRACE(std::string("holding ") + key + (jump ? " and jumping" : ""));
            Outcome run = play(l.name, lazyScript(key, jump, kTwoMinutes), kTwoMinutes);
            for (const std::string& s : run.scenes) EXPECT_EQ(s, l.name) << "a lazy script finished the level";
        }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRun, ::testing::ValuesIn(levelFiles()),
                         [](const ::testing::TestParamInfo<LevelFile>& info) { return info.param.name; });

TEST(Levels, ThereAreLevelsToCheck) { EXPECT_FALSE(levelFiles().empty()); }
