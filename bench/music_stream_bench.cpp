// What streaming music costs a frame: one 60 fps engine frame with the sound module on the
// loopback device (each frame mixes its 1/60 s of output), with one world track streamed from
// its OGG file and looping, against the same frame without music (the bare reference) and
// against the same track decoded whole.
//
// BM_MusicStreamingCost runs the bare frame and the streamed frame alternately in one loop, so
// both see the same machine load, and reports the extra time as a share of a 60 fps frame
// (extra_pct_of_frame) and the ratio of the two frames (ratio).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace {

enum class Music { None, Streamed, Whole };

struct Rig {
    std::unique_ptr<eng::Engine> engine;
    eng::AudioSource* source = nullptr;

    explicit Rig(Music music) {
        eng::registerAudioTypes();
        eng::EngineConfig cfg;
        cfg.assetsDir = GAME_ASSETS_DIR;
        cfg.frameTime = 1.0 / 60.0;
        engine = std::make_unique<eng::Engine>(cfg);
        eng::AudioConfig audio;
        audio.output = eng::AudioConfig::Output::Loopback;
        auto& a = engine->addModule<eng::Audio>(*engine, audio);
        if (music != Music::None) {
            source = &engine->createObject("Music(Clone)").addComponent<eng::AudioSource>();
            source->setStreaming(music == Music::Streamed);
            source->setLoop(true);
            source->setVolume(0.5f);
            source->setClip(a.clip("music/world1"));
            source->play();
        }
        engine->runFrames(60);  // past the first fill and any first-use costs
    }
    void frame() { engine->runFrame(); }
};

void run(benchmark::State& state, Music music) {
    Rig rig(music);
    for (auto _ : state) rig.frame();
    if (rig.source && !rig.source->isPlaying()) state.SkipWithError("the music stopped");
}

void BM_Frame_NoMusic(benchmark::State& state) { run(state, Music::None); }
void BM_Frame_StreamedMusic(benchmark::State& state) { run(state, Music::Streamed); }
void BM_Frame_WholeMusic(benchmark::State& state) { run(state, Music::Whole); }
BENCHMARK(BM_Frame_NoMusic);
BENCHMARK(BM_Frame_StreamedMusic);
BENCHMARK(BM_Frame_WholeMusic);

void BM_MusicStreamingCost(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Rig bare(Music::None), music(Music::Streamed);
    double bareSeconds = 0.0, musicSeconds = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        bare.frame();
        auto t1 = Clock::now();
        music.frame();
        auto t2 = Clock::now();
        bareSeconds += std::chrono::duration<double>(t1 - t0).count();
        musicSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++frames;
    }
    if (!music.source->isPlaying()) state.SkipWithError("the music stopped");
    if (frames == 0) return;
    const double bareFrame = bareSeconds / frames, musicFrame = musicSeconds / frames;
    state.counters["bare_us"] = bareFrame * 1e6;
    state.counters["music_us"] = musicFrame * 1e6;
    state.counters["extra_us"] = (musicFrame - bareFrame) * 1e6;
    state.counters["extra_pct_of_frame"] = (musicFrame - bareFrame) / (1.0 / 60.0) * 100.0;
    state.counters["ratio"] = bareFrame > 0 ? musicFrame / bareFrame : 0.0;
}
BENCHMARK(BM_MusicStreamingCost)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
