// The dispatcher's level set-up: time, who is steered, the blob setting, what goes on desktops,
// the phone layout and the companion pack's thirds.
#include <gtest/gtest.h>

#include <map>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "tests/cat/controls/dispatcher_fixture.h"

namespace {

using dispatcher_test::DispatcherTest;
using dispatcher_test::Level;
using dispatcher_test::SceneOptions;
using game::UniversalControls;

TEST_F(DispatcherTest, SetUpFixesTheStepAndTimeScale) {
    Level l;
    l.e().time().setFixedDeltaTime(0.05f);
    l.e().time().setTimeScale(0.0f);
    l.load("W1L2", {.cat = false});
    l.frame();
    EXPECT_EQ(l.e().time().fixedDeltaTime(), 0.02f);
    EXPECT_EQ(l.e().time().timeScale(), 1.0f);
    auto& c = l.controls();
    EXPECT_TRUE(c.catIsPlayer);
    EXPECT_FALSE(c.runningOnMobile);
    EXPECT_FALSE(c.runningSteamVersion);
}

TEST_F(DispatcherTest, BlobRenderingFollowsTheStoredSetting) {
    struct Case {
        int stored;  // -1: absent
        bool expected;
    };
    for (Case k : {Case{-1, false}, Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(k.stored);
        Level l;
        if (k.stored >= 0) l.settings().setInt("UseMetaballs", k.stored);
        l.load("W1L2", {.cat = false});
        l.frame();
        EXPECT_EQ(l.controls().useMetaballs, k.expected);
    }
}

// The liquid colour the cat turns follows the blob setting.
TEST_F(DispatcherTest, LiquidColourFollowsTheBlobSetting) {
    for (bool blob : {false, true}) {
        Level l;
        l.settings().setInt("UseMetaballs", blob ? 1 : 0);
        l.load("Game");
        l.frames(2);
        l.controls().LiquidButton();
        const auto& lead = l.plc(0);
        EXPECT_EQ(lead.colorToLerpTo, blob ? lead.liquidMetaColor : lead.liquidColor) << "blob " << blob;
    }
}

// Desktops have no on-screen movement, companion or pause controls; phones and the editor keep them.
TEST_F(DispatcherTest, DesktopRemovesOnScreenControlsByTheEndOfTheFirstFrame) {
    struct Case {
        const char* platform;
        bool kept;
    };
    for (Case k : {Case{"linux", false}, Case{"web", false}, Case{"android-phone", true}, Case{"editor", true}}) {
        SCOPED_TRACE(k.platform);
        Level l(k.platform);
        l.load("W5L5");
        l.frame();
        for (const char* name : {"Controls", "Pause Button"}) EXPECT_EQ(l.find(name) != nullptr, k.kept) << name;
        EXPECT_EQ(l.find("Companion Controls") != nullptr, k.kept);
        // Outside the pack the pack's ability group goes on every platform, on its own.
        EXPECT_EQ(l.find("Level Pack 1 Controls"), nullptr);
        EXPECT_EQ(l.find("Level Pack 1 Primary Button Mobile"), nullptr);
        EXPECT_NE(l.find("Pause Screen"), nullptr);
        EXPECT_EQ(l.controls().runningOnMobile, k.kept);
    }
}

// Phones move each control from where the scene put it.
TEST_F(DispatcherTest, PhoneLayoutOffsets) {
    const char* names[] = {"Pause Button", "Left Control", "Right Control", "Switch Button", "Jump Button",
                           "Liquid Button", "Steam Button", "Summon Button", "Companion Left", "Companion Right",
                           "Level Pack 1 Primary Button Mobile"};
    auto offsets = [&](const char* platform) {
        Level l(platform);
        l.load("W5L5");
        std::map<std::string, eng::Vec3> before, moved;
        for (const char* n : names) before[n] = l.find(n)->transform().position();
        // Just the set-up: some of these objects are removed right after it (the pack's group
        // outside the pack, the on-screen controls on desktops).
        l.e().ensureStarted(l.controls());
        for (const char* n : names) {
            eng::Vec3 p = l.find(n)->transform().position();
            moved[n] = {p.x - before[n].x, p.y - before[n].y, 0};
        }
        eng::Object* pause = l.find("Pause Button");
        auto* rect = pause->getComponent<eng::ui::UiRect>();  // none once its object is being removed
        return std::tuple(moved, rect ? rect->sizeDelta : eng::Vec2{}, pause->transform().localScale().x);
    };
    auto [moved, size, scale] = offsets("android-tablet");
    const std::pair<const char*, eng::Vec2> expected[] = {
        {"Pause Button", {-30, -30}},  {"Left Control", {50, 30}},   {"Right Control", {50, 30}},
        {"Switch Button", {50, 30}},   {"Jump Button", {-50, 30}},   {"Liquid Button", {-50, 30}},
        {"Steam Button", {-50, 30}},   {"Summon Button", {-50, 30}}, {"Companion Left", {50, 30}},
        {"Companion Right", {50, 30}}, {"Level Pack 1 Primary Button Mobile", {0, 0}}};
    for (auto [name, d] : expected) {
        EXPECT_NEAR(moved[name].x, d.x, 1e-3f) << name;
        EXPECT_NEAR(moved[name].y, d.y, 1e-3f) << name;
    }
    EXPECT_EQ(size, (eng::Vec2{50, 50}));
    EXPECT_FLOAT_EQ(scale, 0.8f);

    auto [stay, size2, scale2] = offsets("linux");
    for (const char* n : names) EXPECT_EQ(stay[n].x, 0.0f) << n << ": desktops keep the scene's layout";
    EXPECT_FLOAT_EQ(scale2, 1.0f);
}

TEST_F(DispatcherTest, CompanionTimeOnPhonesAndInW4L1) {
    {
        Level l("android-phone");
        l.load("W4L1", {.extra = [](eng::Engine& e) { e.createObject("Companion"); }});
        l.frame();
        eng::Object* time = l.find("Companion Time");
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(time->getComponent<eng::ui::UiRect>()->anchoredPosition(), (eng::Vec2{225, 5}));
        EXPECT_EQ(time->getComponent<eng::ui::Text>()->color.a, 0.0f);
        EXPECT_GT(time->getComponent<eng::ui::Text>()->color.r, 0.0f) << "keeps its colour";
    }
    {
        Level l("android-phone");
        l.load("W4L2");
        l.frame();
        EXPECT_EQ(l.find("Companion Time"), nullptr) << "no companion in the scene";
    }
}

// The companion pack: the hero block is steered, each third has its ability, and the cat's hearts go.
TEST_F(DispatcherTest, CompanionPackThirds) {
    struct Case {
        const char* scene;
        int primary;
    };
    for (Case k : {Case{"LP1L1", 0}, Case{"LP1L10", 0}, Case{"LP1L11", 1}, Case{"LP1L20", 1}, Case{"LP1L21", 2},
                   Case{"LP1L30", 2}}) {
        for (const char* platform : {"linux", "android-phone"}) {
            SCOPED_TRACE(std::string(k.scene) + " on " + platform);
            Level l(platform);
            l.load(k.scene, {.cat = false, .extra = [](eng::Engine& e) {
                e.createObject("Real Companion");  // the level HUD carries "Health"
            }});
            l.frame();
            auto& c = l.controls();
            EXPECT_FALSE(c.catIsPlayer);
            EXPECT_EQ(c.levelPack1Primary, k.primary);
            EXPECT_EQ(l.find("Health"), nullptr);
            EXPECT_EQ(l.find("Controls"), nullptr);
            const bool phone = std::string(platform) != "linux";
            EXPECT_EQ(l.find("Companion Controls") != nullptr, phone);
            EXPECT_EQ(l.find("Level Pack 1 Primary Button Mobile") != nullptr, phone);
        }
    }
}

}  // namespace
