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
    int frames = 0;                     // frames played
    bool died = false;                  // the cat's health ran out, or the hero block was sent back to its
                                        // checkpoint (a checkpoint respawn reloads nothing)
    bool settled = false;               // stopped early: the level had come to rest
};

// Early stop of a lazy run. A lazy script repeats every `period` frames, and a level is a
// deterministic machine, so a run whose state stops changing from one period to the next has
// nothing new left to show. Two rules, checked at the start of every period:
// - At rest: every moving body of the scene (the cat's included) is within kRestTolerance of
//   where it was, at the speed it had, kRestPeriods periods ago, and no object was made or
//   removed in between. The rest of the run would repeat that period.
// - Trapped: the rest of the scene is at rest as above, while the cat's lead body has entered no
//   new cell of kReachCell units for kTrappedPeriods periods: it keeps going over the same
//   ground (a cat jumping against a wall it cannot climb never settles exactly, but it never
//   gets anywhere either).
// Anything that keeps moving on its own (a moving platform, a spawner, a falling block) keeps the
// run going to its full length.
constexpr int kRestPeriods = 5;
constexpr int kTrappedPeriods = 20;
constexpr float kRestTolerance = 0.01f;
constexpr float kReachCell = 0.5f;

class RestWatch {
public:
    explicit RestWatch(int period) : period_(period) {}

    // Called before each frame; true once the run can stop.
    bool settled(const eng::Engine& e, int frame) {
        if (period_ <= 0 || frame % period_ != 0) return false;
        const int now = frame / period_;
        Bodies cat, level;
        level.objects = e.objects().size();
        for (eng::RigidBody2D* b : e.findComponents<eng::RigidBody2D>()) {
            if (b->bodyType() == eng::BodyType::Static) continue;
            eng::Vec2 p = b->position(), v = b->velocity();
            Bodies& into = b->object().compareTag("Player") ? cat : level;
            into.values.insert(into.values.end(), {p.x, p.y, v.x, v.y, b->angularVelocity()});
        }
        const bool levelMoved = !level.near(levelSince_);
        if (levelMoved) {
            levelSince_ = level;
            levelStill_ = now;
        }
        if (levelMoved || !cat.near(catSince_)) {
            catSince_ = cat;
            allStill_ = now;
        }
        if (const eng::Object* lead = e.find("Liquid 0")) {
            eng::Vec3 p = lead->transform().position();
            auto cell = std::make_pair(static_cast<long>(std::floor(p.x / kReachCell)),
                                       static_cast<long>(std::floor(p.y / kReachCell)));
            if (reached_.insert(cell).second) lastNewCell_ = now;
        }
        return now - allStill_ >= kRestPeriods || now - std::max(levelStill_, lastNewCell_) >= kTrappedPeriods;
    }

private:
    struct Bodies {
        size_t objects = 0;
        std::vector<float> values;
        bool near(const Bodies& o) const {
            if (objects != o.objects || values.size() != o.values.size()) return false;
            for (size_t i = 0; i < values.size(); ++i)
                if (std::abs(values[i] - o.values[i]) > kRestTolerance) return false;
            return true;
        }
    };
    int period_;
    Bodies catSince_, levelSince_;
    int allStill_ = 0, levelStill_ = 0, lastNewCell_ = 0;
    std::set<std::pair<long, long>> reached_;
};

// A death of the companion pack's hero block. With no checkpoint reached it reloads the level (seen
// as a scene change); after one it is put back on the checkpoint within the level: a jump of more
// than kHeroJump in one frame, landing on its spawn point. Nothing else moves it that far that fast
// (its top speed is a few tenths of a unit per frame).
class HeroDeathWatch {
public:
    bool died(const eng::Engine& e) {
        const eng::Object* hero = e.find("Real Companion");
        const auto* block = hero ? hero->getComponent<game::RealCompanion>() : nullptr;
        if (!block) {
            seen_ = false;
            return false;
        }
        const eng::Vec3 p = hero->transform().position();
        const bool sentBack = seen_ && (p - last_).sqrLength() > kHeroJump * kHeroJump &&
                              (p - block->spawnPoint).sqrLength() < kOnSpawn * kOnSpawn;
        last_ = p;
        seen_ = true;
        return sentBack;
    }

private:
    static constexpr float kHeroJump = 1.0f;
    static constexpr float kOnSpawn = 0.25f;
    eng::Vec3 last_;
    bool seen_ = false;
};

// Plays `level` with `script` for at most `frames` frames. `phase` frames of the level are played
// first and the level loaded again, so its physics steps fall on other frames (the engine's fixed
// step of 0.02 s runs on beside 60 frames a second, and a level reached through a door starts at
// whatever point of that cycle the previous one left): a solution must not depend on it.
Outcome play(const std::string& level, const std::string& script, int frames, int period = 0, int phase = 0) {
    testing_support::TempDir dir;
    eng::RunOptions o = testing_support::optionsIn(dir);
    o.noDraw = true;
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
    if (phase > 0) {
        e->runFrames(phase);
        e->loadSceneNow(level);
    }
    auto parsed = eng::InputScript::parse(script, level, error);
    if (!parsed) run.problems.push_back(error);
    if (auto* input = e->module<eng::Input>(); input && parsed) input->script() = std::move(*parsed);
    run.scenes.clear();
    RestWatch watch(period);
    HeroDeathWatch heroDeaths;
    for (int f = 0; f < frames && run.scenes.empty(); ++f) {
        if (watch.settled(*e, f)) {
            run.settled = true;
            break;
        }
        e->runFrame();
        ++run.frames;
        if (const eng::Object* player = e->find("Player"))
            if (const auto* health = player->getComponent<game::PlayerHealth>(); health && health->health <= 0.0f)
                run.died = true;
        if (heroDeaths.died(*e)) run.died = true;
    }
    e->notifyQuit();
    for (const auto& [kind, text] : log.lines)
        if (kind == eng::LogKind::Error || kind == eng::LogKind::Warning || kind == eng::LogKind::Exception)
            run.problems.push_back(text);
    return run;
}

// The lazy scripts repeat every second (the jump comes once a second).
constexpr int kLazyPeriod = 60;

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
