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
    app::createPersistentObjects(*e);
    ASSERT_TRUE(e->loadSceneNow("Game"));
    e->runFrames(3);
    e->loadScene("Game");  // a restart
    e->runFrames(3);
    EXPECT_EQ(e->findAll("Save Progress").size(), 1u);
    EXPECT_EQ(e->findAll("TrophieManager").size(), 1u);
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
