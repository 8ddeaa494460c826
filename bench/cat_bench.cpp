// One headless frame (at 120 fps) of the nine-body cat on a floor: form steps, rays, the shared
// colour step and the physics of nine jointed bodies, without drawing.
#include <benchmark/benchmark.h>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics2d.h"
#include "engine/render/render.h"
#include "game/game_types.h"
#include "game/cat/body/player_liquid_control.h"
#include "game/game_types.h"

namespace {

// Google Benchmark may call a benchmark function several times while it settles on an iteration
// count, and each call builds a new engine here. The static flag lets the type registration run
// only on the first of those calls.
std::unique_ptr<eng::Engine> catOnAFloor() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        eng::registerPhysicsTypes();
        eng::registerRenderTypes();
        eng::registerAudioTypes();
        game::registerCatTypes();
        game::registerPresentationTypes();
    }
    eng::EngineConfig cfg;
    cfg.assetsDir = GAME_ASSETS_DIR;
    cfg.frameTime = 1.0 / 120.0;
    auto e = std::make_unique<eng::Engine>(cfg);
    eng::AudioConfig audio;
    // The loopback output keeps the run from opening a sound device, while the audio module is
    // still there for the cat's components.
    audio.output = eng::AudioConfig::Output::Loopback;
    e->addModule<eng::Audio>(*e, audio);
    game::configureCatPhysics(e->addModule<eng::Physics2D>(*e));
    e->registerSceneData("Cat Bench", eng::Json::parse(R"({"objects": [
        {"name": "Canvas", "components": [{"type": "UniversalControls", "enabled": false}]},
        {"name": "Floor", "tag": "Floor", "static": true, "position": [0, -3, 0], "scale": [40, 1, 1],
         "components": [{"type": "BoxCollider2D"}]},
        {"template": "Cat", "name": "Cat", "position": [0, -2.1, 0]}]})"));
    e->loadSceneNow("Cat Bench");
    // 120 frames of 1/120 s are one second of game time, so the cat can land and settle before the
    // caller starts timing.
    e->runFrames(120);
    return e;
}

void BM_CatFrameAtRest(benchmark::State& state) {
    auto e = catOnAFloor();
    for (auto _ : state) e->runFrame();
}
BENCHMARK(BM_CatFrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_CatFrameLiquidRunning(benchmark::State& state) {
    auto e = catOnAFloor();
    // The lookup relies on the Cat template supplying Liquid 0 to Liquid 8, each with a
    // PlayerLiquidControl. The flags are set before the timed loop, so their cost stays out of the
    // result.
    for (int i = 0; i < 9; ++i) {
        auto* plc = e->find("Liquid " + std::to_string(i))->getComponent<game::PlayerLiquidControl>();
        plc->isLiquid = true;
        plc->goRight = true;
    }
    for (auto _ : state) e->runFrame();
}
BENCHMARK(BM_CatFrameLiquidRunning)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
