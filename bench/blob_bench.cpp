// What the cat's blob costs a frame of the scene "Game" at 1280x720: the same frame with the blob
// drawing on and off, and the bare reference of one full-screen copy pass at that size, all
// measured in one run, in wall time (the software renderer's own threads do the drawing, which the
// CPU time of the main thread does not count). The blob's cost is (on - off). Run the rows
// interleaved (--benchmark_enable_random_interleaving=true) and compare medians.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/drawn_engine.h"
#include "engine/platform/platform.h"
#include "engine/render/graphics.h"
#include "engine/render/render.h"

namespace {

std::unique_ptr<eng::Engine> game(int useMetaballs) {
    auto e = bench::drawnEngine("blob_bench_" + std::to_string(useMetaballs));
    if (!e) return nullptr;
    e->module<eng::Platform>()->settings().setInt("UseMetaballs", useMetaballs);
    if (!e->loadSceneNow("Game")) return nullptr;
    e->runFrames(120);  // the cat comes to rest
    return e;
}

void frame(benchmark::State& state, int useMetaballs) {
    auto e = game(useMetaballs);
    if (!e) {
        state.SkipWithError("no drawing context or no scene Game");
        return;
    }
    bench::timeDrawnFrames(state, *e);
}

void BM_GameFrameBlobOn(benchmark::State& state) { frame(state, 1); }
void BM_GameFrameBlobOff(benchmark::State& state) { frame(state, 0); }

// The bare reference: one scaled copy of a 1280x720 picture into another.
void BM_FullScreenCopy(benchmark::State& state) {
    auto e = game(0);
    if (!e) {
        state.SkipWithError("no drawing context");
        return;
    }
    eng::Render& r = *e->module<eng::Render>();
    eng::RenderTexture* a = r.pool().acquire(1280, 720);
    eng::RenderTexture* b = r.pool().acquire(1280, 720);
    r.graphics().blit(*a, b);
    r.finish();
    for (auto _ : state) {
        r.graphics().blit(*a, b);
        r.finish();
    }
    r.pool().release(a);
    r.pool().release(b);
}

BENCHMARK(BM_GameFrameBlobOn)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_GameFrameBlobOff)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_FullScreenCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
