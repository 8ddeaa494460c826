// Pause and resume: time scale, the pause screen, the music and the listener, the cursor, when
// control comes back, and the jump lock under the pause.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/ui/event_system.h"
#include "game/presentation/audio/music_control.h"
#include "game/services/desktop/steam_script_converter.h"
#include "tests/cat/controls/dispatcher_fixture.h"

namespace {

using dispatcher_test::DispatcherTest;
using dispatcher_test::Level;
using dispatcher_test::SceneOptions;
using eng::InputFrame;
using eng::Key;
using game::UniversalControls;

eng::ClipRef tone(const char* name) { return eng::AudioClip::fromSamples(name, 48000, 1, std::vector<float>(48000, 0.1f)); }

// "Music(Clone)" as the menu leaves it: kept alive, playing the level's clip.
eng::AudioSource& addMusic(eng::Engine& e) {
    eng::Object& o = e.createObject("Music(Clone)");
    e.keepAlive(o);
    auto& source = o.addComponent<eng::AudioSource>();
    source.setClip(tone("level music"));
    source.setLoop(true);
    auto& music = o.addComponent<game::MusicControl>();
    music.titleScreen = tone("title");
    music.setEnabled(false);  // its steps would stop the music in the test scene "Game"
    source.play();
    return source;
}

// Records what it sees after the frame's updates, before the end of the frame.
class AfterFrameProbe final : public eng::Behaviour {
public:
    std::vector<bool> controlSeen;
    void onAfterFrame() override {
        if (auto* c = engine().find("Canvas")) controlSeen.push_back(c->getComponent<UniversalControls>()->controlAllowed);
    }
};

float pauseScreenScale(Level& l) { return l.find("Pause Screen")->transform().localScale().x; }

TEST_F(DispatcherTest, PauseStopsTimeShowsScreenAndSilencesMusic) {
    Level l;
    l.load("Game");
    eng::AudioSource& music = addMusic(l.e());
    l.frames(3);
    l.e().module<eng::Audio>()->setListenerVolume(0.8f);
    ASSERT_EQ(pauseScreenScale(l), 0.0f);
    ASSERT_FALSE(l.input().cursorVisible());

    l.frame(InputFrame().press(Key::LeftArrow));
    l.frame(InputFrame().press(Key::Escape));
    auto& c = l.controls();
    EXPECT_TRUE(c.paused);
    EXPECT_FALSE(c.controlAllowed);
    EXPECT_EQ(l.e().time().timeScale(), 0.0f);
    EXPECT_EQ(pauseScreenScale(l), 1.0f);
    EXPECT_TRUE(music.isPaused());
    EXPECT_EQ(l.e().module<eng::Audio>()->listenerVolume(), 0.0f);
    EXPECT_TRUE(l.input().cursorVisible());
    EXPECT_EQ(l.allOf(&game::PlayerLiquidControl::goLeft), 0) << "held directions end at the pause";

    // Game time stands still while paused.
    const float t = l.e().time().time();
    l.frames(5);
    EXPECT_EQ(l.e().time().time(), t);
    // A second pause changes nothing.
    c.PauseButton();
    EXPECT_FALSE(UniversalControls::controlNotAllowedAtStartOfPause);
}

TEST_F(DispatcherTest, PauseWithoutMusicLeavesTheListener) {
    Level l;
    l.load("Game");
    l.frames(2);
    l.e().module<eng::Audio>()->setListenerVolume(0.7f);
    l.controls().PauseButton();
    EXPECT_EQ(l.e().module<eng::Audio>()->listenerVolume(), 0.7f);
}

// The pause key again resumes: during that frame control stays off, at its end it comes back.
TEST_F(DispatcherTest, ControlReturnsAtTheEndOfTheResumeFrame) {
    Level l;
    l.load("Game");
    eng::AudioSource& music = addMusic(l.e());
    auto& probe = l.e().createObject("Probe").addComponent<AfterFrameProbe>();
    l.frames(2);
    l.frame(InputFrame().press(Key::P));
    ASSERT_TRUE(l.controls().paused);
    probe.controlSeen.clear();
    l.frame(InputFrame().release(Key::P).press(Key::Escape));
    auto& c = l.controls();
    ASSERT_EQ(probe.controlSeen.size(), 1u);
    EXPECT_FALSE(probe.controlSeen[0]) << "control is still off during the resume frame";
    EXPECT_TRUE(c.controlAllowed) << "and on after its end";
    EXPECT_FALSE(c.paused);
    EXPECT_EQ(l.e().time().timeScale(), 1.0f);
    EXPECT_EQ(pauseScreenScale(l), 0.0f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(l.input().cursorVisible());
}

// With a controller connected the pause focuses the resume button, so the pad's submit resumes;
// the resume hands the focus back to the canvas.
TEST_F(DispatcherTest, PauseFocusesResumeButtonWithAController) {
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "controller" : "no controller");
        Level l;
        l.load("Game", {.cat = false});
        l.frame(eng::InputFrame().setControllers(pad ? std::vector<std::string>{"Pad"} : std::vector<std::string>{}));
        auto* es = eng::ui::EventSystem::find(l.e());
        ASSERT_NE(es, nullptr);
        l.frame(InputFrame().press(Key::Escape));
        EXPECT_EQ(es->selected(), pad ? l.find("Resume Button") : nullptr);
        l.frame(InputFrame().release(Key::Escape).press(Key::Escape));
        EXPECT_FALSE(l.controls().paused);
        EXPECT_EQ(es->selected(), l.find("Canvas"));
    }
}

// A pause that begins with control off (a death without checkpoint) leaves it off after the resume.
TEST_F(DispatcherTest, ResumeKeepsControlOffWhenItWasOff) {
    Level l;
    l.load("Game");
    l.frames(2);
    auto& c = l.controls();
    c.controlAllowed = false;
    c.PauseButton();
    EXPECT_TRUE(UniversalControls::controlNotAllowedAtStartOfPause);
    c.CanvasResumeButton();
    l.frames(2);
    EXPECT_FALSE(c.controlAllowed);
    EXPECT_FALSE(c.paused);
}

// The listener after a resume: by platform and the stored mute and volume settings.
TEST_F(DispatcherTest, ResumeRestoresTheListenerVolume) {
    struct Case {
        const char* platform;
        int muteSetting, mainVolume;
        float expected;
    };
    const Case cases[] = {{"linux", 0, 40, 0.4f},
                          {"windows", 0, 100, 1.0f},
                          {"android-phone", 0, 40, 1.0f},
                          {"linux", 1, 40, 0.0f},
                          {"ios-tablet", 1, 40, 0.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.platform) + " mute " + std::to_string(k.muteSetting));
        Level l(k.platform);
        l.settings().setInt("MuteSetting", k.muteSetting);
        l.settings().setInt("MainVolumeSetting", k.mainVolume);
        l.load("Game");
        addMusic(l.e());
        l.frames(2);
        l.controls().PauseButton();
        l.controls().CanvasResumeButton();
        l.frame();
        EXPECT_FLOAT_EQ(l.e().module<eng::Audio>()->listenerVolume(), k.expected);
    }
}

// A jump lock waits in game time: it does not finish while paused, and does once resumed.
TEST_F(DispatcherTest, JumpLockWaitsOutThePause) {
    Level l;
    l.load("Game", {.cat = false});
    l.frames(2);
    auto& c = l.controls();
    c.PauseButton();
    c.takeJumpCommand.fill(true);
    c.startSequence(c.DisableJump());
    l.frames(10);
    EXPECT_EQ(std::count(c.takeJumpCommand.begin(), c.takeJumpCommand.end(), true), 9);
    c.CanvasResumeButton();
    l.frames(2);
    EXPECT_EQ(std::count(c.takeJumpCommand.begin(), c.takeJumpCommand.end(), true), 0);
}

// The store overlay pauses the level in every frame it is open, even right after a resume.
TEST_F(DispatcherTest, StoreOverlayPausesEveryFrame) {
    Level l;
    SceneOptions o;
    o.cat = false;
    o.extra = [](eng::Engine& e) { e.createObject("This is not Steam").addComponent<game::SteamScriptConverter>(); };
    l.load("Game", o);
    l.frames(2);
    auto& c = l.controls();
    EXPECT_TRUE(c.runningSteamVersion);
    EXPECT_FALSE(c.paused);
    auto* overlay = l.find("This is not Steam")->getComponent<game::SteamScriptConverter>();
    overlay->overlayActive = true;
    l.frame();
    EXPECT_TRUE(c.paused);
    c.CanvasResumeButton();
    EXPECT_FALSE(c.paused);
    l.frame();
    EXPECT_TRUE(c.paused);
    overlay->overlayActive = false;
    c.CanvasResumeButton();
    l.frames(2);
    EXPECT_FALSE(c.paused);
}

}  // namespace
