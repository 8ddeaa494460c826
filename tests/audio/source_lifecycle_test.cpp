// Sources on objects in a running engine: what stops them and what does not.
#include <gtest/gtest.h>

#include "tests/audio/sound_rig.h"

using namespace sound_test;

namespace {
// Output of the next `n` frames of the engine (the module renders each frame's time).
std::vector<float> runCaptured(SoundRig& r, int n) {
    // Capture has to start before the frames run, since it collects what they render.
    r.audio.startCapture();
    r.engine.runFrames(n);
    return r.audio.takeCapture();
}
}  // namespace

TEST(SoundLifecycle, PlaybackAdvancesWithTheFrames) {
    SoundRig r;
    auto& s = r.source(tone(0.5f));
    s.play();
    auto out = runCaptured(r, 20);  // 1/3 s
    EXPECT_EQ(frameCount(out), 20u * 800u) << "each 1/60 s frame renders 800 frames at 48 kHz";
    EXPECT_TRUE(s.isPlaying());
    // 20 frames are 0.333 s, short of the 0.5 s clip; 12 more make 32 frames, which passes its
    // end.
    r.engine.runFrames(12);  // 0.533 s in all
    EXPECT_FALSE(s.isPlaying());
}

TEST(SoundLifecycle, ASourceOnARemovedObjectGoesQuiet) {
    SoundRig r;
    auto& s = r.source(tone(1.0f));
    s.setLoop(true);
    s.play();
    auto& other = r.source(tone(1.0f), "Other");
    other.setLoop(true);
    other.setVolume(0.5f);
    other.play();
    float both = rms(runCaptured(r, 6));

    r.engine.destroy(s.object());
    // destroy() only takes effect while a frame runs, so this frame must pass before the capture
    // or the removed tone would still be in it. Afterwards s refers to a source that is gone,
    // which is why the check below looks the object up by name.
    r.engine.runFrame();  // removed at this frame's removal point
    auto after = runCaptured(r, 10);
    EXPECT_EQ(r.engine.find("Speaker"), nullptr);
    ASSERT_GT(both, 0.1f);
    // The two tones are in phase (1 + 0.5); only the other one (0.5) is left.
    EXPECT_NEAR(rms(after) / both, 1.0f / 3.0f, 0.01f);
    EXPECT_TRUE(other.isPlaying());

    r.engine.destroy(other.object());
    r.engine.runFrame();
    EXPECT_LT(peak(runCaptured(r, 10)), 1e-4f);

    // Removing only the component quiets it too; its object stays.
    auto& third = r.source(tone(1.0f), "Third");
    third.setLoop(true);
    third.play();
    ASSERT_GT(rms(runCaptured(r, 3)), 0.1f);
    // This passes the component itself, where the calls above pass its object, so only the source
    // is removed.
    r.engine.destroy(third);
    r.engine.runFrame();
    EXPECT_NE(r.engine.find("Third"), nullptr);
    EXPECT_LT(peak(runCaptured(r, 10)), 1e-4f);
}

TEST(SoundLifecycle, SwitchingOffOrDeactivatingStopsAndPlayOnCreatePlaysWhenSwitchedOn) {
    testing_support::LogCapture log;
    SoundRig r;
    auto& s = r.source(tone(1.0f));
    ASSERT_TRUE(s.playOnCreate());
    EXPECT_FALSE(s.isPlaying()) << "no clip when it was created";

    s.setEnabled(false);
    // A play while switched off is refused with a log line. The start that follows
    // setEnabled(true) comes from playOnCreate, as the last block of this test shows.
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(log.contains("cannot play while switched off"));
    s.setEnabled(true);  // play on awake
    EXPECT_TRUE(s.isPlaying());
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_LT(peak(runCaptured(r, 3)), 1e-4f);

    s.setEnabled(true);
    EXPECT_TRUE(s.isPlaying());
    // Deactivating the object must act on the source as switching off the component does: stop it,
    // then start it again on return.
    s.object().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    s.object().setActive(true);
    EXPECT_TRUE(s.isPlaying());

    // With the flag cleared, the same off and on leaves the source stopped. The restarts above
    // were therefore new plays caused by the flag, not a resumed playback.
    s.setPlayOnCreate(false);
    s.object().setActive(false);
    s.object().setActive(true);
    EXPECT_FALSE(s.isPlaying());
}

TEST(SoundLifecycle, PausedTimeAndSceneLoadsLeaveSourcesPlaying) {
    SoundRig r;
    r.engine.registerScene("Next", [](eng::Engine&) {});
    auto& kept = r.source(tone(1.0f), "Music");
    kept.setLoop(true);
    kept.play();
    auto& local = r.source(tone(1.0f), "Level Sound");
    local.setLoop(true);
    local.play();
    r.engine.keepAlive(kept.object());

    // A time scale of 0 stops game time, but sources must not count as stopped by it.
    r.engine.time().setTimeScale(0.0f);
    r.engine.runFrames(3);
    EXPECT_TRUE(kept.isPlaying());
    EXPECT_TRUE(local.isPlaying());

    r.engine.loadScene("Next");
    // The requested load happens during this frame. It removes the objects not marked with
    // keepAlive, so local must not be used after it and is checked by name instead.
    r.engine.runFrame();
    EXPECT_TRUE(kept.isPlaying());
    EXPECT_EQ(r.engine.find("Level Sound"), nullptr);
    EXPECT_GT(rms(runCaptured(r, 5)), 0.1f);
}

TEST(SoundLifecycle, ASourceFromASceneFilePlaysOnCreation) {
    testing_support::LogCapture log;
    SoundRig r;
    // Quiet and Off both stay silent, one because it opts out of playing on creation and the other
    // because it is switched off. Broken names a clip that does not exist: the scene must still
    // load, leaving a null clip and a log line.
    r.engine.registerSceneData("Room", eng::Json::parse(R"({"objects": [
        {"name": "Hum", "components": [{"type": "AudioSource", "clip": "level/companion_loop", "loop": true,
                                          "volume": 0.3, "pitch": -0.5, "mute": false}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "level/beep", "playOnCreate": false}]},
        {"name": "Off", "components": [{"type": "AudioSource", "enabled": false, "clip": "level/beep"}]},
        {"name": "Broken", "components": [{"type": "AudioSource", "clip": "level/no such sound"}]}]})"));
    // Fatal on failure, because the lookups below dereference what find() returns.
    ASSERT_TRUE(r.engine.loadSceneNow("Room"));
    auto* hum = r.engine.find("Hum")->getComponent<eng::AudioSource>();
    EXPECT_TRUE(hum->isPlaying());
    EXPECT_TRUE(hum->loop());
    EXPECT_EQ(hum->volume(), 0.3f);
    EXPECT_EQ(hum->pitch(), -0.5f);
    EXPECT_EQ(hum->clip(), r.audio.clip("level/companion_loop")) << "one clip object per asset";
    EXPECT_FALSE(r.engine.find("Quiet")->getComponent<eng::AudioSource>()->isPlaying());
    EXPECT_FALSE(r.engine.find("Off")->getComponent<eng::AudioSource>()->isPlaying());
    EXPECT_EQ(r.engine.find("Broken")->getComponent<eng::AudioSource>()->clip(), nullptr);
    EXPECT_TRUE(log.contains("level/no such sound"));
    EXPECT_GT(rms(runCaptured(r, 10)), 0.01f);
}

TEST(SoundLifecycle, AClipPlayedAtAPointPlaysOnceAndIsFreed) {
    SoundRig r;
    r.audio.playClipAtPoint(tone(0.2f), {3.0f, -2.0f, 0.0f}, 0.5f);
    EXPECT_EQ(r.audio.oneShotsPlaying(), 1);
    // 30 frames are 0.5 s, well past the 0.2 s clip, so the one-shot has finished and its count is
    // back at 0.
    auto out = runCaptured(r, 30);
    EXPECT_NEAR(audibleSeconds(out), 0.2, 0.005);
    // Only the first 0.2 s is measured; the silence after the clip would pull the level down.
    EXPECT_GT(rms(out, 0, frames(0.2)), 0.1f);
    EXPECT_EQ(r.audio.oneShotsPlaying(), 0);
}

TEST(SoundLifecycle, TwoEnginesAliveAtOnceKeepTheirOwnSound) {
    // Both rigs live at once with different volumes, so shared sound state would upset the 0.5
    // ratio or let stopping one source silence the other.
    SoundRig a(false), b(false);
    auto& sa = a.source(tone(1.0f));
    auto& sb = b.source(tone(1.0f));
    sb.setVolume(0.5f);
    sa.play();
    sb.play();
    float la = rms(a.audio.renderSeconds(0.1));
    float lb = rms(b.audio.renderSeconds(0.1));
    EXPECT_NEAR(lb / la, 0.5f, 0.01f);
    sa.stop();
    EXPECT_TRUE(sb.isPlaying());
    EXPECT_LT(peak(a.audio.renderSeconds(0.05)), 1e-4f);
    EXPECT_GT(rms(b.audio.renderSeconds(0.05)), 0.1f);
}
