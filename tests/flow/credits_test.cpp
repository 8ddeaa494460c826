/*
 * Runs the three credits scenes in game time and checks their order of events: 30 s of credits,
 * the music fade, the closing pictures or words, then the main menu. Credits loads a scene with an
 * optional volume setting and hands out its script, music and texts; secondsUntilMenu then runs
 * frames until the menu scene is current. The length of the music fade depends on the volume
 * setting, so the expected times differ from test to test.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/graphic.h"
#include "game/flow/credits/credits_script.h"
#include "tests/flow/road_fixture.h"

using namespace game;
using roadtest::Road;
using testing_support::LogCapture;

namespace {

// One of the real credits scenes, with a stand-in main menu to return to.
struct Credits : Road {
    // A negative volume leaves the setting out altogether, which is a case of its own. A given one
    // is stored before the scene loads, so the script finds it when it starts.
    explicit Credits(const std::string& scene, int volumeSetting = -1) : Road("linux") {
        // An empty scene is enough, since the tests only look at the current scene's name.
        e().registerSceneData(std::string(names::kMainMenuScene), eng::Json::parse(R"({"objects": []})"));
        if (volumeSetting >= 0) platform().settings().setInt(keys::kMainVolumeSetting, volumeSetting);
        EXPECT_TRUE(e().loadSceneNow(scene));
        e().runFrame();
        script = e().find(names::kCanvas)->getComponent<CreditsScript>();
    }
    eng::AudioSource& music() { return *e().find(names::kCanvas)->getComponent<eng::AudioSource>(); }
    eng::ui::Text& text(std::string_view name) { return *e().find(name)->getComponent<eng::ui::Text>(); }
    // Seconds of game time until "Main Menu" loads (negative: not within the limit).
    double secondsUntilMenu(double limit) {
        const double start = e().time().time();
        while (e().time().time() - start < limit) {
            e().runFrame();
            if (scene() == names::kMainMenuScene) return e().time().time() - start;
        }
        return -1;
    }
    CreditsScript* script = nullptr;
};

std::string settingsFile(Road& r) { return testing_support::readFile(r.dir.path() / "config" / "settings.json"); }

}  // namespace

TEST(Credits, MainCreditsRollFadeAndLeaveTheUnlockNoticeOnDisk) {
    Credits c("Credits", 100);
    LogCapture log;
    ASSERT_NE(c.script, nullptr);
    EXPECT_TRUE(c.script->isMainGame);
    EXPECT_FALSE(c.script->resetPack);
    EXPECT_FLOAT_EQ(c.music().volume(), 1.0f) << "the volume setting is divided as a float";
    EXPECT_NEAR(c.text(names::kSubTitle).color.a, 0.01f, 1e-6f);
    // Stops one second before the 30 s mark, where the subtitle is fully visible and the music
    // still untouched.
    c.e().runSeconds(29.0);
    EXPECT_NEAR(c.text(names::kSubTitle).color.a, 1.0f, 0.011f);
    EXPECT_FLOAT_EQ(c.music().volume(), 1.0f);
    const float cuteStart = c.e().find(names::kCute)->transform().localPosition().y;
    c.e().runSeconds(2.5);
    EXPECT_LT(c.music().volume(), 0.99f) << "the fade has begun at 30 s";
    EXPECT_EQ(c.e().find(names::kCute)->transform().localPosition().y, cuteStart) << "the rise waits for the fade";
    const double rest = c.secondsUntilMenu(60.0);
    ASSERT_GT(rest, 0.0) << "the main credits never returned to the menu";
    // The 29 s and 2.5 s already run are added back, so the limit applies to the whole credits.
    EXPECT_LT(31.5 + rest, 60.0);
    EXPECT_EQ(c.platform().settings().getInt(keys::kShowUnlockMessage), 1);
    // Reads the file itself, because the setting in memory would not show that it had been saved.
    const eng::Json onDisk = eng::Json::parse(settingsFile(c), nullptr, false);
    EXPECT_EQ(onDisk.value("ShowUnlockMessage", -1), 1) << settingsFile(c);
    EXPECT_EQ(log.count(eng::LogKind::Error), 0u);
    EXPECT_EQ(log.count(eng::LogKind::Warning), 0u);
}

TEST(Credits, WithoutAVolumeSettingTheMusicIsSilentAndItsFadeIsSkipped) {
    Credits c("Credits");
    EXPECT_EQ(c.music().volume(), 0.0f);
    c.e().runSeconds(30.0);
    const float y0 = c.e().find(names::kCute)->transform().localPosition().y;
    // Three frames suffice only because there is no fade: at full volume it would hold the rise
    // back for another 5 s.
    c.e().runFrames(3);
    EXPECT_GT(c.e().find(names::kCute)->transform().localPosition().y, y0) << "the rise follows the 30 s at once";
}

TEST(Credits, AShownNoticeIsNotSetAgainAndACuteAlreadyUpOnlyFades) {
    Credits c("Credits", 100);
    // A stored 0 is different from no setting: it marks a notice already shown, and the credits
    // must leave it at 0.
    c.platform().settings().setInt(keys::kShowUnlockMessage, 0);
    eng::Object* cute = c.e().find(names::kCute);
    eng::Vec3 p = cute->transform().localPosition();
    // Starts the picture at its upper bound, so the rise takes no time and drops out of the sum
    // below, which comes to about 37.7 s.
    p.y = CreditsScript::kCuteBound;
    cute->transform().setLocalPosition(p);
    const double rest = c.secondsUntilMenu(60.0);
    ASSERT_GT(rest, 0.0);
    // 30 s, the music fade (100 steps of 0.05 s), the picture's fade (100 frames), then 1 s.
    EXPECT_NEAR(rest, 30.0 + 5.0 + 100.0 / 60.0 + 1.0, 0.2);
    EXPECT_EQ(c.platform().settings().getInt(keys::kShowUnlockMessage), 0);
}

TEST(Credits, TheResetPackReturnsToTheMenuOnlyTwoSecondsAfterTheFifthEpilogueLine) {
    Credits c("LP2 Credits", 50);
    EXPECT_TRUE(c.script->resetPack);
    EXPECT_FALSE(c.script->isMainGame);
    // At volume 50 the music fade takes 2.5 s, half as long as at 100. These 37.2 s end while the
    // closing words are still up, so they become the first entry in `shown`.
    c.e().runSeconds(30.0 + 2.5 + 100.0 / 60.0 + 3.0);
    std::vector<std::string> shown;
    double fifthGone = -1;
    for (int frame = 0; frame < 60 * 60 && c.scene() != names::kMainMenuScene; ++frame) {
        c.e().runFrame();
        // Once the menu has loaded, the text read below no longer exists, so the scene is checked
        // first.
        if (c.scene() == names::kMainMenuScene) break;
        const eng::ui::Text& t = c.text(names::kThankYou);
        // Only a change of text is recorded, not every frame.
        if (shown.empty() || shown.back() != t.text) shown.push_back(t.text);
        // The closing words are entry one, so the fifth epilogue line is entry six. The time kept
        // is the first frame in which that line has faded out.
        if (shown.size() == 6 && fifthGone < 0 && t.color.a <= 0.0f) fifthGone = c.e().time().time();
    }
    ASSERT_EQ(c.scene(), names::kMainMenuScene);
    ASSERT_EQ(shown.size(), 6u) << "the closing words, then five lines";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(shown[i + 1], CreditsScript::epilogue()[i]);
    EXPECT_NE(CreditsScript::epilogue()[1].find('\n'), std::string_view::npos);
    ASSERT_GT(fifthGone, 0);
    EXPECT_NEAR(c.e().time().time() - fifthGone, 2.0, 1.5 / 60.0);
}

TEST(Credits, TheCompanionPackCreditsTickOnceASecondAndReturnToTheMenu) {
    Credits c("LP1 Credits", 100);
    auto* tick = c.e().find("Tick")->getComponent<eng::AudioSource>();
    ASSERT_NE(tick, nullptr);
    EXPECT_TRUE(tick->isPlaying());
    c.e().runSeconds(10.0);
    EXPECT_TRUE(tick->isPlaying()) << "a new tick at 10 s";
    // Ten seconds have already run, so they are added again before comparing with the full length
    // of about 37.7 s.
    const double rest = c.secondsUntilMenu(60.0);
    ASSERT_GT(rest, 0.0);
    // The rest of the 30 s, the music fade, the closing words' fade, then 1 s.
    EXPECT_NEAR(10.0 + rest, 30.0 + 5.0 + 100.0 / 60.0 + 1.0, 0.2);
}
