// Every scene of the game played for 3,000 frames with seeded random input: keys held and let go,
// a controller's buttons, stick and d-pad, pauses, and restarts of the scene. Drawing is skipped.
// The run must end on its own (a hang is caught by the test's time limit, a sanitizer report ends
// the program) and no behaviour may throw. The seed is the scene's name, so a failure replays.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/setup.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "tests/support/game_engine.h"
#include "tests/support/harness.h"

namespace {

std::vector<std::string> allScenes() {
    std::vector<std::string> names;
    for (int w = 1; w <= 9; ++w)
        for (int l = 1; l <= 10; ++l) names.push_back("W" + std::to_string(w) + "L" + std::to_string(l));
    for (int l = 1; l <= 30; ++l) names.push_back("LP1L" + std::to_string(l));
    for (int l = 1; l <= 10; ++l) names.push_back("LP2L" + std::to_string(l));
    for (const char* s : {"Intro", "Main Menu", "Credits", "LP1 Credits", "LP2 Credits", "Office", "Game", "Title Screen"})
        names.emplace_back(s);
    return names;
}

constexpr int kFrames = 3000;

// The keys the game listens to by default, and the controller's buttons.
const eng::Key kKeys[] = {eng::Key::LeftArrow, eng::Key::RightArrow, eng::Key::UpArrow, eng::Key::DownArrow,
                          eng::Key::Z,         eng::Key::X,          eng::Key::C,       eng::Key::Space,
                          eng::Key::A,         eng::Key::D,          eng::Key::S,       eng::Key::Q,
                          eng::Key::E,         eng::Key::F};
const int kButtons[] = {0, 1, 2, 4, 5};

class Player {
public:
    explicit Player(const std::string& seed) : rng_(static_cast<unsigned>(std::hash<std::string>{}(seed))) {}

    // The input of one frame, and whether the scene should be restarted before it.
    eng::InputFrame next(bool& restart) {
        eng::InputFrame f;
        if (first_) {
            f.setControllers({"Pad"});
            first_ = false;
        }
        for (size_t k = 0; k < std::size(kKeys); ++k)
            if (chance(0.04)) {
                held_[k] = !held_[k];
                held_[k] ? f.press(kKeys[k]) : f.release(kKeys[k]);
            }
        for (size_t b = 0; b < std::size(kButtons); ++b)
            if (chance(0.02)) {
                pressed_[b] = !pressed_[b];
                pressed_[b] ? f.pressButton(kButtons[b]) : f.releaseButton(kButtons[b]);
            }
        if (chance(0.03)) f.setStick(std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng_));
        if (chance(0.01)) f.setDpad(std::uniform_int_distribution<int>(-1, 1)(rng_));
        if (chance(0.01)) f.setDpadY(std::uniform_int_distribution<int>(-1, 1)(rng_));
        // A pause, by key or by the controller's start button, let go on the next frame.
        if (pauseHeld_) {
            f.release(eng::Key::Escape).releaseButton(7);
            pauseHeld_ = false;
        } else if (chance(0.004)) {
            chance(0.5) ? f.press(eng::Key::Escape) : f.pressButton(7);
            pauseHeld_ = true;
        }
        restart = chance(0.0015);
        return f;
    }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }
    std::mt19937 rng_;
    bool first_ = true, pauseHeld_ = false;
    bool held_[std::size(kKeys)] = {};
    bool pressed_[std::size(kButtons)] = {};
};

class Soak : public testing::TestWithParam<std::string> {};

TEST_P(Soak, RandomPlayEndsWithoutAnExceptionLine) {
    const std::string scene = GetParam();
    testing_support::TempDir dir;
    eng::RunOptions o = testing_support::optionsIn(dir);
    o.noDraw = true;
    o.frameTime = 1.0 / 60.0;
    testing_support::LogCapture log;
    std::string error;
    auto e = app::makeEngine(o, error);
    ASSERT_TRUE(e) << error;
    // The menu's quit button ends the player's own process; here it only ends the run.
    bool ended = false;
    e->module<eng::Platform>()->setProcessEnder([&](int) { ended = true; });
    app::createPersistentObjects(*e);
    ASSERT_TRUE(e->loadSceneNow(scene)) << "no scene " << scene;
    eng::Input* input = e->module<eng::Input>();
    ASSERT_TRUE(input);
    Player player(scene);
    int restarts = 0;
    for (int f = 0; f < kFrames && !e->quitRequested() && !ended; ++f) {
        bool restart = false;
        input->script().push(player.next(restart));
        if (restart) {
            e->loadSceneNow(scene);
            ++restarts;
        }
        e->runFrame();
    }
    e->notifyQuit();
    std::vector<std::string> thrown;
    for (const auto& [kind, text] : log.lines)
        if (kind == eng::LogKind::Exception || kind == eng::LogKind::Assert) thrown.push_back(text);
    EXPECT_TRUE(thrown.empty()) << thrown.size() << " exception lines, the first: " << thrown.front();
    RecordProperty("restarts", restarts);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, Soak, testing::ValuesIn(allScenes()),
                         [](const testing::TestParamInfo<std::string>& i) {
                             std::string n;
                             for (char c : i.param) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });

}  // namespace
