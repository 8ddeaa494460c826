// An engine with the sound module on a loopback device, tone and ramp clips made in code, and
// measurements of the rendered output (stereo, interleaved float).
#pragma once

#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "tests/support/harness.h"

namespace sound_test {

constexpr int kRate = 48000;  // the loopback output rate; clips made at this rate play unresampled

inline eng::AudioConfig loopback(bool renderEachFrame = true) {
    eng::AudioConfig c;
    c.output = eng::AudioConfig::Output::Loopback;
    c.sampleRate = kRate;
    c.renderEachFrame = renderEachFrame;
    return c;
}

// A 441 Hz sine of amplitude 0.5.
inline eng::ClipRef tone(float seconds = 0.5f) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(2.0f * 3.14159265f * 441.0f * i / kRate);
    return eng::AudioClip::fromSamples("tone", kRate, 1, s);
}

// A level rising steadily from 0.1 to 0.9: the output level tells where in the clip playback is.
inline eng::ClipRef ramp(float seconds = 0.5f) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.1f + 0.8f * static_cast<float>(i) / static_cast<float>(s.size());
    return eng::AudioClip::fromSamples("ramp", kRate, 1, s);
}

inline float left(const std::vector<float>& out, size_t frame) { return out[frame * 2]; }
inline size_t frameCount(const std::vector<float>& out) { return out.size() / 2; }

// Root mean square of the left channel over frames [from, to).
inline float rms(const std::vector<float>& out, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, frameCount(out));
    if (to <= from) return 0.0f;
    double sum = 0.0;
    for (size_t f = from; f < to; ++f) sum += double(left(out, f)) * left(out, f);
    return static_cast<float>(std::sqrt(sum / double(to - from)));
}

// Mean of the left channel over frames [from, to).
inline float mean(const std::vector<float>& out, size_t from, size_t to) {
    to = std::min(to, frameCount(out));
    if (to <= from) return 0.0f;
    double sum = 0.0;
    for (size_t f = from; f < to; ++f) sum += left(out, f);
    return static_cast<float>(sum / double(to - from));
}

inline float peak(const std::vector<float>& out) {
    float p = 0.0f;
    for (float v : out) p = std::max(p, std::fabs(v));
    return p;
}

// Seconds until the last frame louder than `threshold` (0 when silent throughout).
inline double audibleSeconds(const std::vector<float>& out, float threshold = 1e-3f) {
    for (size_t f = frameCount(out); f-- > 0;)
        if (std::fabs(left(out, f)) > threshold) return double(f + 1) / kRate;
    return 0.0;
}

inline size_t frames(double seconds) { return static_cast<size_t>(seconds * kRate); }

struct SoundRig {
    explicit SoundRig(bool renderEachFrame = true)
        : engine(testing_support::testConfig()), audio(engine.addModule<eng::Audio>(engine, loopback(renderEachFrame))) {
        eng::registerAudioTypes();
    }

    // A source on a new object, holding `clip`; not playing yet.
    eng::AudioSource& source(eng::ClipRef clip, const char* name = "Speaker") {
        auto& s = engine.createObject(name).addComponent<eng::AudioSource>();
        s.setClip(std::move(clip));
        return s;
    }

    eng::Engine engine;
    eng::Audio& audio;
};

}  // namespace sound_test
