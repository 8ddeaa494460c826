/*
 * Builds headless engines through app::makeEngine and checks the state that start-up leaves
 * behind. Options, and any settings.json, are prepared before that call, because the display
 * values are read right after it, with no scene loaded and no frame run. Only the scene-reload
 * test goes further: it creates the persistent objects, loads a scene and runs frames, in that
 * order. Each engine gets config and data folders of its own, so no case sees another's settings.
 */
#include <gtest/gtest.h>

#include "app/setup.h"
#include "engine/render/render.h"
#include "tests/support/harness.h"

// The game's start-up: the run-long objects exist once, whatever scenes load after them.
TEST(StartUp, ProgressRecordAndAchievementManagerExistOnceAcrossSceneLoads) {
    testing_support::TempDir config, data;
    eng::RunOptions o;
    o.headless = true;
    o.configDir = config.str();
    o.dataDir = data.str();
    std::string error;
    auto e = app::makeEngine(o, error);
    ASSERT_TRUE(e) << error;
    // Called once, ahead of both loads: a scene that made its own copy would raise the counts
    // below to 2, and one that dropped the objects would lower them to 0.
    app::createPersistentObjects(*e);
    ASSERT_TRUE(e->loadSceneNow("Game"));
    e->runFrames(3);
    e->loadScene("Game");  // a restart
    e->runFrames(3);
    EXPECT_EQ(e->findAll("Save Progress").size(), 1u);
    EXPECT_EQ(e->findAll("TrophieManager").size(), 1u);
    // Finding a cat body shows that the scene's content is there after the restart, so the counts
    // were not taken in an empty engine.
    EXPECT_NE(e->find("Liquid 0"), nullptr);
}

// Before any scene sets a frame-rate target, windows keep to the intro's 120 off phones and tablets.
TEST(StartUp, FrameRateTargetDefaultsTo120OffPhonesAndTablets) {
    struct Case {
        const char* platform;
        int target;
    };
    for (Case c : {Case{"linux", 120}, Case{"windows", 120}, Case{"web", 120}, Case{"android-phone", 0},
                   Case{"ios-tablet", 0}}) {
        testing_support::TempDir config, data;
        eng::RunOptions o;
        o.headless = true;
        o.platform = c.platform;
        o.configDir = config.str();
        o.dataDir = data.str();
        std::string error;
        auto e = app::makeEngine(o, error);
        ASSERT_TRUE(e) << c.platform << ": " << error;
        EXPECT_EQ(e->module<eng::Render>()->display().targetFrameRate, c.target) << c.platform;
    }
}

// The window opens as the player left it: the platform's stored size and full-screen flag.
TEST(StartUp, WindowTakesTheStoredSizeAndFullScreenFlag) {
    struct Case {
        const char* stored;  // settings.json
        int width, height;
        bool fullscreen;
    };
    // A bad width rejects the stored pair as a whole: with 0 x 900 or 99999 x 900 the height also
    // returns to 720 instead of staying at 900.
    const Case cases[] = {
        {"{}", 1280, 720, false},
        {R"({"Screenmanager Resolution Width": 1600, "Screenmanager Resolution Height": 900,
             "Screenmanager Is Fullscreen mode": 1})",
         1600, 900, true},
        {R"({"Screenmanager Resolution Width": 0, "Screenmanager Resolution Height": 900})", 1280, 720, false},
        {R"({"Screenmanager Resolution Width": 99999, "Screenmanager Resolution Height": 900})", 1280, 720, false},
    };
    for (const Case& c : cases) {
        // The expectations below do not name their case, so the trace adds the stored JSON to a
        // failure.
        SCOPED_TRACE(c.stored);
        testing_support::TempDir config, data;
        testing_support::writeFile(config.path() / "settings.json", c.stored);
        eng::RunOptions o;
        o.headless = true;
        o.configDir = config.str();
        o.dataDir = data.str();
        std::string error;
        auto e = app::makeEngine(o, error);
        ASSERT_TRUE(e) << error;
        const auto& d = e->module<eng::Render>()->display();
        EXPECT_EQ(d.width, c.width);
        EXPECT_EQ(d.height, c.height);
        EXPECT_EQ(d.fullscreen, c.fullscreen);
    }
}
