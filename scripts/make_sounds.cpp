// Synthesises the placeholder sounds under assets/sounds/ (WAV effects, OGG music) until real
// recordings exist. Built and run by scripts/make_sounds.sh; the output is committed.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Signal = std::function<double(double t, std::mt19937& rng)>;

bool write(const std::filesystem::path& path, double seconds, const Signal& f, bool ogg) {
    std::filesystem::create_directories(path.parent_path());
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* out = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!out) {
        std::fprintf(stderr, "make_sounds: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    std::mt19937 rng(7);
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(std::clamp(f(double(i) / kRate, rng), -1.0, 1.0));
    sf_writef_float(out, s.data(), static_cast<sf_count_t>(s.size()));
    sf_close(out);
    return true;
}

double env(double t, double attack, double length) {
    if (t < attack) return t / attack;
    return std::max(0.0, 1.0 - (t - attack) / (length - attack));
}
double tone(double t, double hz) { return std::sin(2 * kPi * hz * t); }
double noise(std::mt19937& rng) { return std::uniform_real_distribution<double>(-1, 1)(rng); }

// A gliding tone whose pitch moves from `a` to `b` Hz over `len` seconds.
Signal glide(double a, double b, double len, double amp) {
    return [=](double t, std::mt19937&) {
        double phase = 2 * kPi * (a * t + (b - a) * t * t / (2 * len));
        return amp * env(t, 0.01, len) * std::sin(phase);
    };
}

// Noise through a one-pole low-pass; `cut` 0..1 (higher is brighter).
Signal rumble(double len, double cut, double amp, double attack = 0.005) {
    auto last = std::make_shared<double>(0.0);
    return [=](double t, std::mt19937& rng) {
        *last += cut * (noise(rng) - *last);
        return amp * env(t, attack, len) * *last;
    };
}

// A short melody loop of sine notes (Hz per beat), for the music placeholders.
Signal melody(std::vector<double> notes, double beat, double amp) {
    return [=](double t, std::mt19937&) {
        size_t i = static_cast<size_t>(t / beat) % notes.size();
        double local = std::fmod(t, beat);
        double e = std::min(1.0, local / 0.02) * std::exp(-3.0 * local);
        double bass = 0.3 * tone(t, notes[(i / 4 * 4) % notes.size()] / 4);
        return amp * (e * (tone(t, notes[i]) + 0.3 * tone(t, 2 * notes[i])) + bass) / 1.6;
    };
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    fs::path root = argc > 1 ? fs::path(argv[1]) : fs::path("assets/sounds");
    bool ok = true;
    auto wav = [&](const char* name, double len, Signal s) { ok &= write(root / (std::string(name) + ".wav"), len, s, false); };
    auto ogg = [&](const char* name, double len, Signal s) { ok &= write(root / (std::string(name) + ".ogg"), len, s, true); };

    // Hurt cries: a falling glide, a little different for each.
    for (int i = 1; i <= 5; ++i) {
        double top = 700 + 60 * i;
        wav(("health/meow" + std::to_string(i)).c_str(), 0.45, glide(top, top * 0.55, 0.45, 0.6));
    }
    wav("health/death", 1.0, glide(500, 120, 1.0, 0.6));
    wav("health/checkpoint", 0.6, [](double t, std::mt19937&) {
        const double notes[] = {523.25, 659.25, 783.99};
        int i = std::min(2, static_cast<int>(t / 0.2));
        return 0.5 * env(std::fmod(t, 0.2), 0.005, 0.2) * tone(t, notes[i]);
    });
    wav("level/beep", 0.12, [](double t, std::mt19937&) { return 0.4 * env(t, 0.003, 0.12) * (tone(t, 1200) > 0 ? 1 : -1); });
    wav("level/tick", 0.05, [](double t, std::mt19937&) { return 0.6 * std::exp(-t * 120) * tone(t, 2000); });
    wav("level/explosion", 1.2, rumble(1.2, 0.08, 0.9));
    wav("level/fire", 1.0, rumble(1.0, 0.25, 0.5, 0.1));
    wav("level/firewall", 1.5, rumble(1.5, 0.15, 0.6, 0.2));
    for (int i = 1; i <= 3; ++i)
        wav(("level/splash" + std::to_string(i)).c_str(), 0.35 + 0.05 * i, rumble(0.35 + 0.05 * i, 0.4 + 0.1 * i, 0.6));
    wav("level/booster", 0.5, glide(200, 900, 0.5, 0.5));
    wav("level/spawn_buildup", 1.0, glide(150, 600, 1.0, 0.4));
    wav("level/spawn", 0.3, glide(900, 400, 0.3, 0.5));
    // One second of steady hum that loops without a click (whole periods of 110 and 220 Hz).
    wav("level/companion_loop", 1.0, [](double t, std::mt19937&) { return 0.3 * tone(t, 110) + 0.15 * tone(t, 220); });
    ogg("music/title", 8.0, melody({261.63, 329.63, 392.0, 523.25, 392.0, 329.63, 293.66, 349.23}, 0.5, 0.5));
    ogg("music/level", 8.0, melody({220.0, 261.63, 329.63, 261.63, 196.0, 246.94, 293.66, 246.94}, 0.25, 0.45));
    // One loop per world, per pack and for the level select: each its own key, pattern and tempo. Every
    // frequency is a whole number of periods per 8 s, so the loop joins without a click.
    auto looped = [](std::vector<double> notes) {
        for (double& n : notes) n = std::round(n * 8.0 * 4.0) / (8.0 * 4.0);  // the bass plays n / 4
        return notes;
    };
    const std::vector<std::vector<double>> patterns = {
        {0, 4, 7, 12, 7, 4, 2, 5}, {0, 3, 7, 10, 7, 3, 5, 2}, {0, 2, 4, 7, 9, 7, 4, 2}, {0, 7, 5, 4, 2, 4, 5, 7},
        {0, 3, 5, 7, 10, 7, 5, 3}, {0, 1, 5, 7, 8, 7, 5, 1}, {0, 5, 7, 12, 10, 7, 5, 3}, {0, 4, 9, 7, 4, 2, 0, -1},
        {0, 1, 3, 1, 0, -2, -4, -2}};
    const double beats[] = {0.25, 0.2, 0.25, 0.5, 0.2, 0.25, 0.2, 1.0 / 3.0, 0.5};
    auto transposed = [](const std::vector<double>& steps, double root) {
        std::vector<double> out;
        for (double st : steps) out.push_back(root * std::pow(2.0, st / 12.0));
        return out;
    };
    for (int w = 1; w <= 9; ++w) {
        double root = 196.0 * std::pow(2.0, (w * 5 % 12) / 12.0);
        ogg(("music/world" + std::to_string(w)).c_str(), 8.0,
            melody(looped(transposed(patterns[w - 1], root)), beats[w - 1], 0.42));
    }
    ogg("music/level_select", 8.0, melody(looped(transposed({0, 4, 7, 4, 9, 7, 4, 2}, 293.66)), 0.5, 0.4));
    ogg("music/pack1_a", 8.0, melody(looped(transposed({0, 3, 7, 3, 8, 7, 3, 2}, 174.61)), 0.25, 0.42));
    ogg("music/pack1_b", 8.0, melody(looped(transposed({0, 5, 8, 12, 8, 5, 3, 5}, 155.56)), 0.2, 0.42));
    ogg("music/pack1_c", 8.0, melody(looped(transposed({0, 7, 12, 10, 7, 3, 5, 7}, 138.59)), 1.0 / 3.0, 0.42));
    ogg("music/pack2", 8.0, melody(looped(transposed({0, -1, 3, 2, 7, 5, 3, 2}, 207.65)), 0.5, 0.4));
    return ok ? 0 : 1;
}
