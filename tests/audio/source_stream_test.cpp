// Streaming sources: a track read from its file piece by piece sounds like the same track decoded
// whole, loops without a gap at the seam, plays backwards under a negative pitch, and keeps going
// across frames, pauses and clip changes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_stream.h"
#include "tests/audio/sound_rig.h"

using namespace sound_test;

namespace {

// A sine of `periods` whole periods in `frames` frames: looped, it runs on without a seam.
eng::ClipRef seamless(int frames, int periods) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[i] = 0.5f * std::sin(2.0 * M_PI * periods * i / frames);
    return eng::AudioClip::fromSamples("seamless", kRate, 1, s);
}

std::vector<float> play(eng::ClipRef clip, bool streamed, float pitch, bool loop, double seconds) {
    SoundRig r(false);
    auto& s = r.source(std::move(clip));
    s.setStreaming(streamed);
    s.setPitch(pitch);
    s.setLoop(loop);
    s.play();
    auto out = r.audio.renderSeconds(seconds);
    if (streamed) {
        EXPECT_EQ(r.audio.clipsHeldWhole(), 0) << "a streamed clip is never decoded whole";
    }
    return out;
}

// The largest difference between two renders, and where it is.
std::pair<float, size_t> largestDifference(const std::vector<float>& a, const std::vector<float>& b) {
    std::pair<float, size_t> worst{0.0f, 0};
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (float d = std::fabs(a[i] - b[i]); d > worst.first) worst = {d, i / 2};
    return worst;
}

}  // namespace

TEST(SoundStream, ATrackFromDiskSoundsLikeTheSameTrackDecodedWholeAcrossTheLoopSeam) {
    // An 8 s OGG at its own rate (a fixture: the game's songs are too long to render past their
    // seam here), resampled to the output; 9 s cross the seam.
    struct Case {
        const char* what;
        float pitch;
        double seconds;
    };
    for (const Case& c : {Case{"forwards", 1.0f, 9.0}, Case{"backwards at the companion pack's pitch", -0.7f, 12.0}}) {
        SCOPED_TRACE(c.what);
        SoundRig probe(false);
        auto clip = eng::loadClip(TEST_FIXTURES_DIR, "music/eight_second_loop");
        ASSERT_NE(clip, nullptr);
        ASSERT_GT(c.seconds * std::fabs(c.pitch), clip->length()) << "the render must pass the seam";
        auto whole = play(clip, false, c.pitch, true, c.seconds);
        auto streamed = play(clip, true, c.pitch, true, c.seconds);
        ASSERT_EQ(whole.size(), streamed.size());
        EXPECT_GT(rms(streamed, frames(c.seconds - 1.0)), 0.01f) << "still playing after the seam";
        auto [d, at] = largestDifference(whole, streamed);
        EXPECT_LT(d, 1e-4f) << "first differs at " << double(at) / kRate << " s";
    }
}

TEST(SoundStream, LoopingHasNoGapAtTheSeamInEitherDirection) {
    // 10,007 frames: the seam falls at a different point of the stream's buffers each time round.
    const int n = 10007, periods = 50;
    auto clip = seamless(n, periods);
    for (float pitch : {1.0f, -1.0f}) {
        SCOPED_TRACE(pitch);
        auto out = play(clip, true, pitch, true, 1.0);
        ASSERT_EQ(frameCount(out), frames(1.0));
        // The output is the clip scaled by the centring gain, frame for frame, seams included.
        double gain = 0.0;
        for (size_t f = 0; f < 2000; ++f) {
            double expected = 0.5 * std::sin(2.0 * M_PI * periods * double(pitch > 0 ? f : n - 1 - f) / n);
            if (std::fabs(expected) > 0.4) {
                gain = left(out, f) / expected;
                break;
            }
        }
        ASSERT_GT(gain, 0.3);
        float worst = 0.0f;
        size_t worstAt = 0;
        for (size_t f = 0; f < frameCount(out); ++f) {
            int64_t k = pitch > 0 ? int64_t(f % n) : int64_t(n - 1 - int64_t(f % n));
            float expected = static_cast<float>(gain * 0.5 * std::sin(2.0 * M_PI * periods * double(k) / n));
            if (float d = std::fabs(left(out, f) - expected); d > worst) worst = d, worstAt = f;
        }
        EXPECT_LT(worst, 2e-3f) << "at frame " << worstAt << " (seams every " << n << " frames)";
    }
}

TEST(SoundStream, PlaysOnAcrossEngineFramesAndKeepsItsPlaceThroughAPause) {
    SoundRig r;  // rendered at each frame end, as in the game
    auto& s = r.source(seamless(kRate / 2, 100));
    s.setStreaming(true);
    s.setLoop(true);
    s.play();
    r.audio.startCapture();
    r.engine.runFrames(120);  // 2 s: the 0.5 s clip goes round four times
    auto out = r.audio.takeCapture();
    EXPECT_TRUE(s.isPlaying());
    for (double t = 0.0; t + 0.05 < 2.0; t += 0.05)
        EXPECT_GT(rms(out, frames(t), frames(t + 0.05)), 0.2f) << "a gap at " << t << " s";

    int64_t before = s.playPosition();
    s.pause();
    r.engine.runFrames(30);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    EXPECT_EQ(s.playPosition(), before);
    s.play();
    r.engine.runFrames(6);  // 0.1 s
    EXPECT_NEAR(double((s.playPosition() - before + kRate / 2) % (kRate / 2)), 0.1 * kRate, 0.01 * kRate);
}

TEST(SoundStream, ATrackThatDoesNotLoopEndsAndAStoppedOneStartsAgainFromTheBeginning) {
    SoundRig r(false);
    auto& s = r.source(ramp(0.3f));
    s.setStreaming(true);
    s.play();
    auto out = r.audio.renderSeconds(0.6);
    EXPECT_NEAR(audibleSeconds(out), 0.3, 0.005);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.playPosition(), 0);
    s.play();
    auto again = r.audio.renderSeconds(0.1);
    EXPECT_NEAR(mean(again, frames(0.002), frames(0.006)), mean(out, frames(0.002), frames(0.006)), 0.01f);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_LT(peak(r.audio.renderSeconds(0.1)), 1e-4f);
}

TEST(SoundStream, SwitchingStreamingOnOrOffStopsTheSourceAndTheNextPlayUsesTheNewWay) {
    SoundRig r(false);
    auto clip = tone(1.0f);
    auto& s = r.source(clip);
    s.play();
    EXPECT_EQ(r.audio.clipsHeldWhole(), 1);
    s.setStreaming(true);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_GT(rms(r.audio.renderSeconds(0.2)), 0.2f);
    s.setStreaming(false);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_GT(rms(r.audio.renderSeconds(0.2)), 0.2f);
}

TEST(SoundStream, ASourceWhoseObjectGoesMidTrackFallsSilent) {
    SoundRig r;
    auto& s = r.source(r.audio.clip("music/world5"));
    s.setStreaming(true);
    s.setLoop(true);
    s.play();
    r.audio.startCapture();
    r.engine.runFrames(10);
    EXPECT_GT(rms(r.audio.takeCapture()), 0.01f);
    r.engine.destroy(s.object());
    r.engine.runFrame();
    r.audio.startCapture();
    r.engine.runFrames(10);
    EXPECT_LT(peak(r.audio.takeCapture()), 1e-4f);
}

TEST(SoundStream, BackwardsATrackIsDecodedABlockAtATimeAndPlayedReversedFromMemory) {
    // The companion pack's pitch on a world track and on a long tone: one seek per block of the
    // file, not one per buffer, and never more than one block held decoded.
    struct Case {
        const char* what;
        bool worldTrack;
        double seconds;
    };
    for (const Case& c : {Case{"world track, looped", true, 14.0}, Case{"60 s tone", false, 6.0}}) {
        SCOPED_TRACE(c.what);
        SoundRig r(false);
        eng::ClipRef clip = c.worldTrack ? r.audio.clip("music/world3") : seamless(60 * kRate, 60 * 200);
        ASSERT_NE(clip, nullptr);
        auto& s = r.source(clip);
        s.setStreaming(true);
        s.setPitch(-0.7f);
        s.setLoop(true);
        s.play();
        int64_t held = 0;
        std::vector<float> out;
        for (int i = 0; i < static_cast<int>(c.seconds * 10); ++i) {
            auto part = r.audio.renderSeconds(0.1);
            out.insert(out.end(), part.begin(), part.end());
            ASSERT_NE(s.stream(), nullptr);
            held = std::max(held, s.stream()->framesHeld());
        }
        const eng::AudioStream& st = *s.stream();
        EXPECT_GT(rms(out, frames(c.seconds - 1.0)), 0.01f) << "still playing";
        EXPECT_GT(st.framesRead(), int64_t(0.7 * c.seconds * clip->sampleRate()) - 1);
        EXPECT_LE(st.seeks(), st.framesRead() / eng::AudioStream::kBackwardsBlockFrames + 3)
            << st.seeks() << " seeks for " << st.framesRead() << " frames read";
        EXPECT_LE(held, eng::AudioStream::kBackwardsBlockFrames);
        EXPECT_LE(st.framesRead(), int64_t(0.7 * c.seconds * clip->sampleRate()) + 2 * eng::AudioStream::kBackwardsBlockFrames)
            << "each frame decoded about once";
    }
}
