// Output levels of a source: its volume, mute, the listener volume, clamping.
#include <gtest/gtest.h>

#include "tests/audio/sound_rig.h"

using namespace sound_test;

TEST(SoundLevels, AClipPlaysCentredAtItsLevel) {
    SoundRig r(false);
    ASSERT_TRUE(r.audio.ready());
    ASSERT_TRUE(r.audio.loopback());
    auto& s = r.source(tone());
    s.play();
    EXPECT_TRUE(s.isPlaying());
    auto out = r.audio.renderSeconds(0.2);
    float level = rms(out);
    // A 0.5 sine has an RMS of 0.354; centring a mono sound spreads it over both channels.
    EXPECT_GT(level, 0.2f);
    EXPECT_LT(level, 0.4f);
    double l = 0, rt = 0;
    // Samples are interleaved, so frame f holds left at 2f and right at 2f + 1. Absolute values
    // are summed because the positive and negative halves of a sine would otherwise cancel.
    for (size_t f = 0; f < frameCount(out); ++f) {
        l += std::fabs(out[2 * f]);
        rt += std::fabs(out[2 * f + 1]);
    }
    EXPECT_NEAR(l / rt, 1.0, 0.01) << "left and right equal: not panned";
}

TEST(SoundLevels, VolumeMuteAndListenerVolumeScaleTheOutput) {
    struct Case {
        const char* what;
        float volume;
        bool mute;
        float listener;
        float ratio;  // of the level at volume 1
    };
    const Case cases[] = {
        {"volume 1", 1.0f, false, 1.0f, 1.0f},
        {"volume 0.5", 0.5f, false, 1.0f, 0.5f},
        {"volume 0.25", 0.25f, false, 1.0f, 0.25f},
        {"volume above 1 plays as 1", 1.6f, false, 1.0f, 1.0f},
        {"volume below 0 plays as silence", -0.51f, false, 1.0f, 0.0f},
        {"muted", 1.0f, true, 1.0f, 0.0f},
        {"listener 0.5", 1.0f, false, 0.5f, 0.5f},
        {"listener 0.5 and volume 0.5", 0.5f, false, 0.5f, 0.25f},
        {"listener 0", 1.0f, false, 0.0f, 0.0f},
        {"listener above 1 plays as 1", 1.0f, false, 3.0f, 1.0f},
    };
    float reference = 0.0f;
    for (const Case& c : cases) {
        // A new rig for each row keeps a listener volume or mute from leaking into the next.
        SoundRig r(false);
        auto& s = r.source(tone());
        s.setVolume(c.volume);
        s.setMute(c.mute);
        r.audio.setListenerVolume(c.listener);
        s.play();
        float level = rms(r.audio.renderSeconds(0.2));
        // The first row sets the reference, so it must stay the audible volume 1 case. The assert
        // ends the test before a silent reference could be divided by.
        if (reference == 0.0f) reference = level;
        ASSERT_GT(reference, 0.0f);
        EXPECT_NEAR(level / reference, c.ratio, 0.01) << c.what;
        EXPECT_TRUE(s.isPlaying()) << c.what << ": silent sources still play";
        // Clamping shapes only the output: 1.6 sounds like 1 but still reads back as 1.6.
        EXPECT_EQ(s.volume(), c.volume) << "stored as written";
        EXPECT_EQ(r.audio.listenerVolume(), c.listener);
    }
}

TEST(SoundLevels, VolumeChangesApplyWhilePlaying) {
    SoundRig r(false);
    // The renders below add up to 0.46 s, so a 1 s clip cannot run out and pass for muting.
    auto& s = r.source(tone(1.0f));
    s.play();
    float full = rms(r.audio.renderSeconds(0.1));
    s.setVolume(0.5f);
    r.audio.renderSeconds(0.02);  // OpenAL glides gain changes over a few milliseconds
    EXPECT_NEAR(rms(r.audio.renderSeconds(0.1)) / full, 0.5f, 0.01f);
    r.audio.setListenerVolume(0.0f);
    r.audio.renderSeconds(0.02);
    EXPECT_LT(peak(r.audio.renderSeconds(0.1)), 1e-4f);
    // The listener goes back to full first, so the silence measured next can come only from the
    // mute.
    r.audio.setListenerVolume(1.0f);
    s.setMute(true);
    r.audio.renderSeconds(0.02);
    EXPECT_LT(peak(r.audio.renderSeconds(0.1)), 1e-4f);
}
