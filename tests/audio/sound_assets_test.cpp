// The game's own songs and effects, read through the engine's decoder: every song is a loop of
// 90 to 180 s whose end runs into its start without a step (the cinematics' short tune, played
// once, rings out instead), and every effect is a sound of its own that rises from and falls back
// to silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

// Asset names ("music/world1") of the files under assets/sounds/<folder>/ with extension `ext`.
std::vector<std::string> assetsIn(const char* folder, const char* ext) {
    std::vector<std::string> names;
    fs::path root = fs::path(GAME_ASSETS_DIR) / "sounds";
    for (auto& e : fs::directory_iterator(root / folder))
        if (e.is_regular_file() && e.path().extension() == ext)
            names.push_back(fs::relative(e.path(), root).replace_extension().generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

// `count` frames from `frame` on, as floats per channel (interleaved).
std::vector<float> readFrames(const eng::AudioClip& clip, int64_t frame, int64_t count) {
    auto reader = clip.openReader();
    std::vector<int16_t> s(static_cast<size_t>(count * clip.channels()));
    if (!reader || !reader->seek(frame) || reader->read(s.data(), count) != count) return {};
    std::vector<float> out(s.size());
    for (size_t i = 0; i < s.size(); ++i) out[i] = s[i] / 32768.0f;
    return out;
}

float rmsOf(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? static_cast<float>(std::sqrt(sum / double(to - from))) : 0.0f;
}

// How a loop behaves round its seam: the level just before and just after it, the step from its
// last frame to its first, and the largest step between neighbouring frames on either side.
struct Seam {
    float levelBefore = 0, levelAfter = 0, step = 0, largestNearbyStep = 0;
};

Seam seamOf(const eng::AudioClip& clip, double seconds) {
    const int ch = clip.channels();
    const int64_t n = static_cast<int64_t>(seconds * clip.sampleRate());
    auto tail = readFrames(clip, clip.frames() - n, n);
    auto head = readFrames(clip, 0, n);
    Seam seam;
    if (tail.empty() || head.empty()) return seam;
    std::vector<float> joined(tail);  // the end, then the start, as the loop plays them
    joined.insert(joined.end(), head.begin(), head.end());
    seam.levelBefore = rmsOf(tail, 0, tail.size());
    seam.levelAfter = rmsOf(head, 0, head.size());
    const size_t at = static_cast<size_t>(n);  // the first frame of the start
    for (int c = 0; c < ch; ++c) {
        seam.step = std::max(seam.step, std::fabs(joined[at * ch + c] - joined[(at - 1) * ch + c]));
        for (size_t f = 1; f < joined.size() / ch; ++f)
            if (f != at)
                seam.largestNearbyStep =
                    std::max(seam.largestNearbyStep, std::fabs(joined[f * ch + c] - joined[(f - 1) * ch + c]));
    }
    return seam;
}

}  // namespace

TEST(SoundAssets, EverySongLastsNinetyToOneHundredEightySecondsAndLoopsWithoutAStep) {
    testing_support::LogCapture log;
    auto songs = assetsIn("music", ".ogg");
    ASSERT_GE(songs.size(), 20u) << "a song per world, the menus, the packs, the extras, the ending and the credits";
    // The cinematics' tune plays once, under their glide of about 20 s, and rings out instead.
    const std::string once = "music/cinematic";
    ASSERT_NE(std::find(songs.begin(), songs.end(), once), songs.end());
    std::vector<std::string> loops;
    for (const auto& name : songs)
        if (name != once) loops.push_back(name);
    loops.push_back("level/companion_loop");  // the one effect the scenes loop
    for (const auto& name : loops) {
        SCOPED_TRACE(name);
        auto clip = eng::loadClip(GAME_ASSETS_DIR, name);
        ASSERT_NE(clip, nullptr);
        if (name.rfind("music/", 0) == 0) {
            EXPECT_GE(clip->length(), 90.0f);
            EXPECT_LE(clip->length(), 180.0f);
        }
        // 10 ms either side: a song that fades out, starts from silence, or is cut mid-note
        // changes level or jumps there.
        Seam s = seamOf(*clip, 0.010);
        EXPECT_GT(s.levelBefore, 0.003f) << "no silence before the seam";
        EXPECT_GT(s.levelAfter, 0.003f) << "no silence after the seam";
        EXPECT_LT(std::fabs(20.0f * std::log10(s.levelAfter / s.levelBefore)), 4.0f)
            << "the level across the seam: " << s.levelBefore << " then " << s.levelAfter;
        EXPECT_LE(s.step, 2.0f * s.largestNearbyStep + 0.01f)
            << "a click at the seam: a step of " << s.step << " where the music moves by at most "
            << s.largestNearbyStep;
    }
    auto tune = eng::loadClip(GAME_ASSETS_DIR, once);
    ASSERT_NE(tune, nullptr);
    EXPECT_GT(tune->length(), 15.0f);
    EXPECT_LT(tune->length(), 30.0f);
    Seam end = seamOf(*tune, 0.010);
    EXPECT_GT(end.levelAfter, 0.003f) << "it begins at once";
    EXPECT_LT(end.levelBefore, 0.001f) << "it has died away at its end";
    EXPECT_EQ(log.count(eng::LogKind::Error), 0u);
}

TEST(SoundAssets, EveryEffectIsAShapedSoundOfItsOwn) {
    testing_support::LogCapture log;
    std::map<std::string, std::vector<int16_t>> decoded;
    for (const char* folder : {"cat", "health", "level"})
        for (const auto& name : assetsIn(folder, ".wav")) {
            SCOPED_TRACE(name);
            auto clip = eng::loadClip(GAME_ASSETS_DIR, name);
            ASSERT_NE(clip, nullptr);
            auto s = clip->decode();
            ASSERT_FALSE(s.empty());
            int peak = 0;
            for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
            EXPECT_GT(peak, 32768 / 20) << "louder than -26 dBFS at its peak";
            if (name != "level/companion_loop") {
                // An envelope: it rises from silence and dies away, with no click at either end.
                EXPECT_LT(std::abs(int(s.front())), peak / 10) << "starts at " << s.front();
                EXPECT_LT(std::abs(int(s.back())), peak / 20) << "ends at " << s.back();
                const size_t edge = static_cast<size_t>(0.005 * clip->sampleRate());
                std::vector<float> f(s.begin(), s.end());
                EXPECT_LT(rmsOf(f, s.size() - edge, s.size()), 0.1f * peak) << "its last 5 ms have died away";
            }
            decoded[name] = std::move(s);
        }
    EXPECT_GE(decoded.size(), 28u);
    // The variants the game picks at random differ audibly, not only in name.
    for (auto a = decoded.begin(); a != decoded.end(); ++a)
        for (auto b = std::next(a); b != decoded.end(); ++b) {
            const auto& x = a->second;
            const auto& y = b->second;
            size_t n = std::min(x.size(), y.size());
            double diff = 0.0, energy = 0.0;
            for (size_t i = 0; i < n; ++i) {
                diff += std::pow(double(x[i]) - y[i], 2);
                energy += double(x[i]) * x[i];
            }
            EXPECT_GT(diff, 0.05 * energy) << a->first << " sounds like " << b->first;
        }
    EXPECT_EQ(log.count(eng::LogKind::Error), 0u);
}
