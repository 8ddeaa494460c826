// Clip assets: one object per asset, lazy decoding, bad names, every placeholder readable.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/audio/sound_rig.h"

using namespace sound_test;

TEST(SoundClips, OneSharedClipPerAsset) {
    SoundRig r(false);
    // Holding `a` keeps the clip alive for the comparisons below; once nothing holds a clip it is
    // freed, as the release test shows.
    auto a = r.audio.clip("level/beep");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(r.audio.clip("level/beep"), a);
    EXPECT_EQ(r.audio.clip("level/beep.wav"), a) << "the same file by its full name";
    // The free function returns the same object, so clips are shared beyond this one Audio module.
    EXPECT_EQ(eng::loadClip(GAME_ASSETS_DIR, "level/beep"), a);
    EXPECT_NE(r.audio.clip("level/tick"), a);
    EXPECT_EQ(a->name(), "level/beep");
    // make_sounds writes the beep as 0.12 s at 22050 Hz, about 2646 frames; the tolerance of 0.001
    // s is about 22 frames.
    EXPECT_NEAR(a->length(), 0.12f, 0.001f);
}

TEST(SoundClips, MissingOrUnsafeNamesGiveNoClipAndALogLine) {
    testing_support::LogCapture log;
    SoundRig r(false);
    for (const char* name : {"level/nothing", "", "../CMakeLists.txt", "/etc/passwd", "level/../../README.md"}) {
        // Clearing here makes the count of one apply to each name by itself.
        log.clear();
        EXPECT_EQ(r.audio.clip(name), nullptr) << name;
        EXPECT_EQ(log.count(eng::LogKind::Error), 1u) << name;
    }
    testing_support::TempDir dir;
    // loadClip looks in the "sounds" folder under the root it is given, so the junk file is found
    // and fails on its content.
    std::filesystem::create_directories(dir.path() / "sounds");
    testing_support::writeFile(dir.path() / "sounds" / "junk.wav", "not a sound file at all");
    log.clear();
    EXPECT_EQ(eng::loadClip(dir.str(), "junk"), nullptr);
    EXPECT_TRUE(log.contains("cannot read"));
}

TEST(SoundClips, EveryPlaceholderSoundDecodesAndPlays) {
    namespace fs = std::filesystem;
    testing_support::LogCapture log;
    SoundRig r(false);
    int count = 0, oggs = 0;
    fs::path root = fs::path(GAME_ASSETS_DIR) / "sounds";
    for (auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        // Turns a path such as sounds/level/beep.wav into the clip name "level/beep".
        std::string name = fs::relative(entry.path(), root).replace_extension().generic_string();
        auto clip = r.audio.clip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0.01f) << name;
        auto samples = clip->decode();
        EXPECT_EQ(samples.size(), static_cast<size_t>(clip->frames() * clip->channels())) << name;
        ++count;
        oggs += entry.path().extension() == ".ogg";
    }
    // These floors stop the test from passing on a folder where the loop found little or nothing.
    EXPECT_GT(count, 10);
    EXPECT_GE(oggs, 1);
    auto& s = r.source(r.audio.clip("music/title"));
    s.play();
    EXPECT_GT(rms(r.audio.renderSeconds(0.5)), 0.01f) << "an OGG clip plays";
    EXPECT_EQ(log.count(eng::LogKind::Error), 0u);
}

TEST(SoundClips, AReleasedClipIsLoadedAfreshAndItsBuffersAreFreed) {
    SoundRig r;
    std::weak_ptr<eng::AudioClip> old;
    {
        auto& s = r.source(r.audio.clip("level/tick"));
        s.play();
        // A weak pointer watches the clip without keeping it alive.
        old = s.clip();
        r.engine.runFrames(5);
        // `s` must not be used after this; the two frames that follow let the removal finish
        // before the check.
        r.engine.destroy(s.object());
        r.engine.runFrames(2);
    }
    EXPECT_TRUE(old.expired()) << "nothing holds the clip once its source is gone";
    auto again = r.audio.clip("level/tick");
    ASSERT_NE(again, nullptr);
    auto& s = r.source(again);
    s.play();
    // The tick fades as 0.6 * exp(-120 t) and drops below 0.1 after about 0.015 s, so this peak
    // needs playback from near the clip's start.
    EXPECT_GT(peak(r.audio.renderSeconds(0.03)), 0.1f);
}
