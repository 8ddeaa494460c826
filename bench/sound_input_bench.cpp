// Per-frame cost of the input and sound layers: the input module's frame start with a frame of
// scripted input and the queries a level makes, and the sound module's frame end on the loopback
// device (one 120 fps frame of output mixed) with many sources playing.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"

namespace {

void InputFrame(benchmark::State& state) {
    eng::Engine e;
    auto& in = e.addModule<eng::Input>(e, eng::InputConfig{false});
    const char* buttons[] = {"joystick button 0", "joystick button 5", "joystick button 4",
                             "joystick button 1", "joystick button 2", "joystick button 7"};
    int n = 0;
    for (auto _ : state) {
        in.script().push(eng::InputFrame().press(eng::Key::Space).release(eng::Key::A).pressButton(n % 20).setStick(0.5f));
        in.frameStart();
        int hits = 0;
        for (int k = 1; k <= 16; ++k) hits += in.keyDown(static_cast<eng::Key>(k)) + in.keyHeld(static_cast<eng::Key>(k));
        for (const char* b : buttons) hits += in.buttonDown(b) + in.buttonHeld(b);
        hits += in.anyKeyHeld() + static_cast<int>(in.axis("Move"));
        benchmark::DoNotOptimize(hits);
        ++n;
    }
}
BENCHMARK(InputFrame);

void SoundFrameEnd(benchmark::State& state) {
    eng::registerAudioTypes();
    eng::Engine e;
    eng::AudioConfig c;
    c.output = eng::AudioConfig::Output::Loopback;
    auto& audio = e.addModule<eng::Audio>(e, c);
    std::vector<float> s(48000);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * std::sin(0.05f * static_cast<float>(i));
    auto clip = eng::AudioClip::fromSamples("tone", 44100, 1, s);
    for (int i = 0; i < state.range(0); ++i) {
        auto& src = e.createObject("Source").addComponent<eng::AudioSource>();
        src.setClip(clip);
        src.setLoop(true);
        src.setPitch(i % 2 ? 1.1f : -0.9f);
        src.play();
    }
    for (auto _ : state) {
        audio.render(400);  // 1/120 s at 48 kHz
        audio.frameEnd();
    }
}
BENCHMARK(SoundFrameEnd)->Arg(1)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
