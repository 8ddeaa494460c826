// --input-script in the game's own set-up: the file drives the input module of a headless run.
#include <gtest/gtest.h>

#include "app/setup.h"
#include "engine/input/input.h"
#include "tests/support/game_engine.h"
#include "tests/support/harness.h"

TEST(InputScriptOption, AHeadlessRunPlaysTheScriptFromItsFile) {
    testing_support::TempDir dir;
    // The leading blank line is frame 1, so the press falls in frame 2 and the release in frame 3.
    // Frame 4 runs with the script used up and must not bring the key back, which gives false,
    // true, false, false.
    testing_support::writeFile(dir.path() / "keys.txt", "\n{\"press\": [\"Space\"]}\n{\"release\": [\"Space\"]}\n");
    eng::RunOptions o = testing_support::optionsIn(dir);
    o.inputScript = (dir.path() / "keys.txt").string();
    std::string error;
    auto engine = app::makeEngine(o, error);
    ASSERT_TRUE(engine) << error;
    auto* in = engine->module<eng::Input>();
    ASSERT_NE(in, nullptr);
    EXPECT_FALSE(in->live()) << "headless runs read no device input";
    std::vector<bool> held;
    for (int i = 0; i < 4; ++i) {
        engine->runFrame();
        held.push_back(in->keyHeld(eng::Key::Space));
    }
    EXPECT_EQ(held, (std::vector<bool>{false, true, false, false}));
}

TEST(InputScriptOption, ABadScriptStopsTheSetUpWithFileAndLine) {
    testing_support::TempDir dir;
    auto path = (dir.path() / "keys.txt").string();
    testing_support::writeFile(path, "{\"press\": [\"Space\"]}\n{\"press\": [\"Jump\"]}\n");
    eng::RunOptions o = testing_support::optionsIn(dir);
    o.inputScript = path;
    std::string error;
    EXPECT_EQ(app::makeEngine(o, error), nullptr);
    EXPECT_NE(error.find(path + ":2: unknown key \"Jump\""), std::string::npos) << error;

    o.inputScript = (dir.path() / "missing.txt").string();
    // Emptied so that the next check sees only the message of the second call.
    error.clear();
    EXPECT_EQ(app::makeEngine(o, error), nullptr);
    EXPECT_NE(error.find("cannot read input script"), std::string::npos) << error;
}
