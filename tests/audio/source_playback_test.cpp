// How a source plays: durations under pitch, backwards playback, restart, pause and stop; each
// for a clip decoded whole and for one streamed piece by piece.
#include <gtest/gtest.h>

#include "tests/audio/sound_rig.h"

using namespace sound_test;

namespace {
class SoundPlayback : public ::testing::TestWithParam<bool> {
protected:
    eng::AudioSource& source(SoundRig& r, eng::ClipRef clip) {
        auto& s = r.source(std::move(clip));
        s.setStreaming(GetParam());
        return s;
    }
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(WholeAndStreamed, SoundPlayback, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Streamed" : "Whole"; });

TEST_P(SoundPlayback, PitchScalesTheDuration) {
    struct Case {
        float pitch;
        double seconds;  // of a 0.5 s clip
    };
    for (const Case& c : {Case{1.0f, 0.5}, Case{2.0f, 0.25}, Case{0.5f, 1.0}, Case{-2.0f, 0.25}, Case{5.0f, 0.5 / 3}}) {
        SoundRig r(false);
        auto& s = source(r, tone());
        s.setPitch(c.pitch);
        s.play();
        auto out = r.audio.renderSeconds(1.5);
        EXPECT_NEAR(audibleSeconds(out), c.seconds, 0.005) << "pitch " << c.pitch;
        EXPECT_FALSE(s.isPlaying()) << "pitch " << c.pitch;
        EXPECT_EQ(s.pitch(), c.pitch) << "stored as written";
    }
}

TEST_P(SoundPlayback, ANegativePitchPlaysTheClipBackwardsAtTheAbsoluteRate) {
    SoundRig r(false);
    auto& s = source(r, ramp(0.5f));
    s.setPitch(-0.7f);
    s.play();
    auto out = r.audio.renderSeconds(1.0);
    double length = audibleSeconds(out);
    EXPECT_NEAR(length, 0.5 / 0.7, 0.005);
    // The ramp rises through the clip, so backwards the level falls from start to end.
    float previous = 10.0f;
    for (double t = 0.0; t + 0.1 < length; t += 0.1) {
        float level = mean(out, frames(t), frames(t + 0.05));
        EXPECT_LT(level, previous) << "at " << t << " s";
        previous = level;
    }
    float start = mean(out, 0, frames(0.02)), end = mean(out, frames(length - 0.03), frames(length - 0.01));
    EXPECT_GT(start, 4.0f * end);

    // Forwards at 0.7 for comparison: the same length, rising.
    SoundRig f(false);
    auto& fs = source(f, ramp(0.5f));
    fs.setPitch(0.7f);
    fs.play();
    auto fwd = f.audio.renderSeconds(1.0);
    EXPECT_NEAR(audibleSeconds(fwd), 0.5 / 0.7, 0.005);
    EXPECT_NEAR(mean(fwd, 0, frames(0.02)), end, 0.05f * start);
    EXPECT_LT(mean(fwd, 0, frames(0.02)), mean(fwd, frames(0.6), frames(0.62)));
}

TEST_P(SoundPlayback, TurningThePitchNegativeMidPlayGoesBackFromThePointReached) {
    SoundRig r(false);
    auto& s = source(r, ramp(0.5f));
    s.play();
    auto before = r.audio.renderSeconds(0.25);  // halfway: the ramp is near 0.5 of its rise
    s.setPitch(-1.0f);
    auto after = r.audio.renderSeconds(0.4);
    // Going back over the same stretch, t seconds after the turn sound as t seconds before it.
    // (OpenAL fades a voice that starts mid-clip in over its first mixing block, so the check
    // starts 50 ms in.)
    for (double t : {0.05, 0.1, 0.2}) {
        float expected = mean(before, frames(0.25 - t - 0.005), frames(0.25 - t));
        EXPECT_NEAR(mean(after, frames(t), frames(t + 0.005)), expected, 0.03f * expected) << t;
    }
    EXPECT_NEAR(audibleSeconds(after), 0.25, 0.01);
}

TEST_P(SoundPlayback, StopAndPauseSilenceItAndPlayResumesOrRestarts) {
    SoundRig r(false);
    auto& s = source(r, ramp(1.0f));
    s.play();
    auto a = r.audio.renderSeconds(0.3);
    float at = mean(a, frames(0.29), frames(0.3));

    s.pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    EXPECT_LT(peak(r.audio.renderSeconds(0.2)), 1e-4f);

    s.play();  // resumes where it paused
    EXPECT_TRUE(s.isPlaying());
    auto b = r.audio.renderSeconds(0.1);
    EXPECT_NEAR(mean(b, frames(0.005), frames(0.01)), at, 0.03f * at);

    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(s.isPaused());
    EXPECT_LT(peak(r.audio.renderSeconds(0.2)), 1e-4f);

    s.play();  // from the start after a stop
    auto c = r.audio.renderSeconds(0.1);
    EXPECT_NEAR(mean(c, frames(0.002), frames(0.006)), mean(a, frames(0.002), frames(0.006)), 0.01f);
}

TEST_P(SoundPlayback, PlayWhilePlayingStartsAgainFromTheBeginning) {
    SoundRig r(false);
    auto& s = source(r, ramp(0.5f));
    s.play();
    auto a = r.audio.renderSeconds(0.3);
    s.play();
    auto b = r.audio.renderSeconds(0.6);
    EXPECT_NEAR(mean(b, frames(0.002), frames(0.006)), mean(a, frames(0.002), frames(0.006)), 0.01f);
    EXPECT_NEAR(audibleSeconds(b), 0.5, 0.005) << "the whole clip again";
}

TEST_P(SoundPlayback, ALoopingSourceKeepsPlaying) {
    SoundRig r(false);
    auto& s = source(r, tone(0.1f));
    s.setLoop(true);
    s.play();
    auto out = r.audio.renderSeconds(0.55);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_GT(rms(out, frames(0.45), frames(0.55)), 0.2f);
    s.setLoop(false);
    r.audio.renderSeconds(0.2);
    EXPECT_FALSE(s.isPlaying());
}

TEST_P(SoundPlayback, ChangingTheClipStopsTheSourceButTheSameClipDoesNot) {
    SoundRig r(false);
    auto first = tone();
    auto& s = source(r, first);
    s.play();
    s.setClip(first);
    EXPECT_TRUE(s.isPlaying());
    s.setClip(ramp());
    EXPECT_FALSE(s.isPlaying());
    EXPECT_LT(peak(r.audio.renderSeconds(0.1)), 1e-4f);
    s.play();
    EXPECT_GT(mean(r.audio.renderSeconds(0.05), 0, frames(0.01)), 0.05f) << "the new clip plays";
}
