// The pause screen's actions: restart, exit to the menu, mute, and the quit of a level.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/flow/achievements/trophie_manager.h"
#include "game/presentation/audio/music_control.h"
#include "tests/cat/controls/dispatcher_fixture.h"

using namespace game;

namespace {

using dispatcher_test::DispatcherTest;
using dispatcher_test::Level;
using game::UniversalControls;

// Drives the pause screen's actions, by direct call or through the bound buttons, and checks what
// they leave in the settings, the audio and the active scene. A scene change takes effect in the
// next frame, so the tests read a handler's immediate effects first and the scene name after
// running a frame. Music and trophy objects are added by hand and kept alive across that change.
// The clip made here is a tenth of a second long: 4800 samples at 48000 per second.
eng::ClipRef tone(const char* name) { return eng::AudioClip::fromSamples(name, 48000, 1, std::vector<float>(4800, 0.1f)); }

// Opening this path with a second eng::Settings shows what has been written to disk, while
// l.settings() also holds values not yet saved.
std::string settingsFile(Level& l) { return l.settings().filePath(); }

TEST_F(DispatcherTest, RestartClearsTheCheckpointKeyAndReloads) {
    Level l;
    l.load("W3L2");
    l.frames(2);
    l.settings().setInt("CheckPointGet", 1);
    // A Ref can be asked whether its object still exists, which a plain pointer can't. The scene
    // name is the same before and after a restart, so the death of the old dispatcher is the proof
    // of the reload.
    eng::Ref<UniversalControls> before = &l.controls();
    before->PauseButton();
    before->RestartButton();
    EXPECT_EQ(l.settings().getInt("CheckPointGet"), 0);
    l.frame();
    EXPECT_FALSE(before.alive()) << "the scene was loaded again";
    EXPECT_EQ(l.e().activeSceneName(), "W3L2");
    // Gives the new dispatcher a frame for its set-up, which puts the time scale back to 1 after
    // the pause had set it to 0.
    l.frame();
    EXPECT_EQ(l.e().time().timeScale(), 1.0f);
    EXPECT_FALSE(l.controls().paused);
    EXPECT_TRUE(l.controls().controlAllowed);
}

TEST_F(DispatcherTest, ExitWithoutMusicLogsAndLoadsTheMenuFromThePause) {
    testing_support::LogCapture log;
    Level l;
    l.load("W1L3");
    l.frames(2);
    l.settings().setInt("CheckPointGet", 1);
    // Pausing stops game time, so the exit below works only if loading the menu doesn't wait for
    // it.
    l.controls().PauseButton();
    l.controls().ExitButton();
    EXPECT_EQ(log.count("There is no music."), 1u);
    EXPECT_EQ(l.settings().getInt("CheckPointGet"), 0);
    l.frame();
    EXPECT_EQ(l.e().activeSceneName(), "Main Menu") << "loaded at time scale 0";
}

TEST_F(DispatcherTest, ExitWithMusicSetsTheTitleClipAndEndsTheRun) {
    testing_support::LogCapture log;
    Level l;
    l.load("W1L3");
    eng::Object& m = l.e().createObject("Music(Clone)");
    // Without this the scene change would destroy the object while the test still holds references
    // to its components.
    l.e().keepAlive(m);
    auto& source = m.addComponent<eng::AudioSource>();
    source.setClip(tone("level"));
    source.setLoop(true);
    auto& music = m.addComponent<game::MusicControl>();
    music.titleScreen = tone("title");
    source.play();
    eng::Object& t = l.e().createObject("TrophieManager");
    l.e().keepAlive(t);
    auto& trophies = t.addComponent<TrophieManager>();
    l.frames(2);
    // Set to true so that the false expected below has to come from the exit.
    trophies.noEnemiesKilled = true;
    l.e().module<eng::Audio>()->setListenerVolume(1.0f);

    l.controls().ActualExitButton();
    // The audio and trophy checks come before the next frame, so the handler itself must have
    // caused them and not the menu scene.
    EXPECT_EQ(source.clip(), music.titleScreen);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(l.e().module<eng::Audio>()->listenerVolume(), 0.0f);
    EXPECT_FALSE(trophies.noEnemiesKilled);
    EXPECT_EQ(log.count("There is no music."), 0u);
    l.frame();
    EXPECT_EQ(l.e().activeSceneName(), "Main Menu");
}

TEST_F(DispatcherTest, ExitOnAPhoneKeepsTheListener) {
    Level l("android-phone");
    l.load("W1L3");
    l.frames(2);
    // Neither 0 nor 1, so silencing the listener and resetting it to full volume would both be
    // noticed.
    l.e().module<eng::Audio>()->setListenerVolume(0.6f);
    l.controls().ActualExitButton();
    EXPECT_EQ(l.e().module<eng::Audio>()->listenerVolume(), 0.6f);
}

// The pause screen's mute button: toggles the stored flag and the icon, and saves nothing.
TEST_F(DispatcherTest, MuteTogglesFlagAndIconWithoutSaving) {
    Level l;
    l.load("Game");
    l.frames(2);
    auto* icon = l.find("Mute Button")->getComponent<eng::ui::Image>();
    auto& c = l.controls();
    ASSERT_FALSE(c.sOn.empty());
    // If both sprites were the same, the icon checks below would pass without any toggle.
    ASSERT_NE(c.sOn, c.sOff);
    // Through the button, as a click on the pause screen does.
    auto* button = l.find("Mute Button")->getComponent<eng::ui::Button>();
    button->press();
    EXPECT_EQ(l.settings().getInt("Mute"), 1);
    EXPECT_EQ(icon->sprite, c.sOff);
    button->press();
    EXPECT_EQ(l.settings().getInt("Mute"), 0);
    EXPECT_EQ(icon->sprite, c.sOn);
    // The next press must give 0. Flipping by subtraction would turn 7 into -6, and comparing with
    // 1 would take 7 for unmuted.
    l.settings().setInt("Mute", 7);  // any value but 0 counts as muted
    button->press();
    EXPECT_EQ(l.settings().getInt("Mute"), 0);
    // The key exists in memory with value 0, but a fresh read of the file must not find it.
    EXPECT_FALSE(eng::Settings(settingsFile(l)).hasKey("Mute")) << "not saved";
}

TEST_F(DispatcherTest, QuitClearsTheCheckpointKeyAndSaves) {
    Level l;
    l.load("W2L5");
    l.frames(2);
    l.settings().setInt("CheckPointGet", 1);
    // An unrelated pending value, there to show that quitting writes more than the checkpoint key.
    l.settings().setInt("Mute", 1);
    l.e().notifyQuit();
    eng::Settings stored(settingsFile(l));
    // Tells a stored 0 apart from a key that was removed or not written.
    EXPECT_TRUE(stored.hasKey("CheckPointGet"));
    EXPECT_EQ(stored.getInt("CheckPointGet"), 0);
    EXPECT_EQ(stored.getInt("Mute"), 1) << "everything pending is saved with it";
}

// The pause screen's buttons are bound to the dispatcher's handlers.
TEST_F(DispatcherTest, PauseScreenButtonsCallTheHandlers) {
    Level l;
    l.load("W2L5");
    l.frames(2);
    l.find("Pause Screen")->transform().setLocalScale({1, 1, 1});
    auto press = [&](const char* name) { l.find(name)->getComponent<eng::ui::Button>()->press(); };
    l.controls().PauseButton();
    press("Resume Button");
    EXPECT_FALSE(l.controls().paused);
    // Pauses again because the resume ended the first pause, so Exit is also pressed from a paused
    // level.
    l.controls().PauseButton();
    press("Exit Button");
    l.frame();
    EXPECT_EQ(l.e().activeSceneName(), "Main Menu");
}

}  // namespace
