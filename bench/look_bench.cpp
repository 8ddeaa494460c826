// What the levels' look costs a 1280x720 headless frame: a real level (W5L7: ground, walls, the
// spiked roof, lava with its glow and sparks, the backdrop, the door's light) drawn as it is, and
// the same level in the same run drawn as before the look (the orthographic camera of size 3,
// every tile a flat square, no backdrop, no fill past the map, no glow, sparks or door light).
// The look's cost is (look - plain); the budget is 1 ms. Two more rows leave out the backdrop or
// the tiles' shaders, to show where the cost lies.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/drawn_engine.h"
#include "engine/core/object.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/render/sprite_renderer.h"

namespace {

const char* kLevel = "W5L7";

// Which parts of the look a frame keeps: all, all but the backdrop, all but the tiles' shaders, or
// none (the frame as it was drawn before the look).
enum class Look { All, NoBackdrop, NoTileShaders, Plain };

void withoutBackdrop(eng::Engine& e) {
    for (eng::Object* o : e.findAll("Backdrop")) o->setActive(false);
}

void withoutTileShaders(eng::Engine& e) {
    eng::Render& r = *e.module<eng::Render>();
    for (const auto& owned : e.objects()) {
        eng::Object* o = owned.get();
        if (!o->activeInHierarchy()) continue;
        auto* sr = o->getComponent<eng::SpriteRenderer>();
        if (sr && (sr->sortingOrder == 10 || sr->sortingOrder == 9)) sr->setSharedMaterial(r.defaultSpriteMaterial());
    }
}

// Takes the look away again: what a frame of the level drew before it.
void plainLook(eng::Engine& e) {
    eng::Render& r = *e.module<eng::Render>();
    for (const char* camera : {"Main Camera", "Metaball Camera"})
        if (eng::Object* o = e.find(camera))
            if (auto* c = o->getComponent<eng::Camera>()) {
                c->projection = eng::Projection::Orthographic;
                c->orthographicSize = 3;
            }
    for (eng::Object* o : e.findAll("Backdrop")) o->setActive(false);
    for (const char* name : {"Lava Glow", "Lava Particles", "Door Light", "Door Motes"})
        for (eng::Object* o : e.findAll(name)) o->setActive(false);
    for (const auto& owned : e.objects()) {
        eng::Object* o = owned.get();
        if (o->name().rfind("Surround", 0) == 0) o->setActive(false);
        if (!o->activeInHierarchy()) continue;
        auto* sr = o->getComponent<eng::SpriteRenderer>();
        if (sr && sr->sortingOrder == 10) sr->setSharedMaterial(r.defaultSpriteMaterial());
    }
}

std::unique_ptr<eng::Engine> level(Look look) {
    auto e = bench::drawnEngine("look_bench_" + std::to_string(static_cast<int>(look)));
    if (!e) return nullptr;
    auto& settings = e->module<eng::Platform>()->settings();
    for (const char* key : {"UseMetaballs", "FogSetting", "LavaFogSetting"}) settings.setInt(key, 1);
    if (!e->loadSceneNow(kLevel)) return nullptr;
    e->runFrames(2);
    if (look == Look::Plain) plainLook(*e);
    if (look == Look::NoBackdrop) withoutBackdrop(*e);
    if (look == Look::NoTileShaders) withoutTileShaders(*e);
    if (eng::Object* cover = e->find("Loading Cover")) cover->setActive(false);
    e->runFrames(120);  // the cat comes to rest, the sparks fill the air
    return e;
}

void frame(benchmark::State& state, Look look) {
    auto e = level(look);
    if (!e) {
        state.SkipWithError("no drawing context or no level");
        return;
    }
    bench::timeDrawnFrames(state, *e);
}

void BM_LevelFrameWithTheLook(benchmark::State& state) { frame(state, Look::All); }
void BM_LevelFrameWithoutBackdrop(benchmark::State& state) { frame(state, Look::NoBackdrop); }
void BM_LevelFrameWithoutTileShaders(benchmark::State& state) { frame(state, Look::NoTileShaders); }
void BM_LevelFramePlain(benchmark::State& state) { frame(state, Look::Plain); }

// Interleaved so that a change of the machine's load falls on all of them alike.
BENCHMARK(BM_LevelFrameWithTheLook)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LevelFramePlain)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LevelFrameWithoutBackdrop)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LevelFrameWithoutTileShaders)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
