// One headless frame of a scene of 1,000 objects, each with one behaviour.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

namespace {

// Each frame moves the object along x by speed times the frame's delta, and each physics step
// flips the sign. The object therefore shuttles about its start instead of drifting away during a
// long run.
class Spinner : public eng::Behaviour {
public:
    float speed = 1.0f;
    void onFrame() override {
        eng::Transform& t = transform();
        t.setLocalPosition(t.localPosition() + eng::Vec3{speed * time().deltaTime(), 0, 0});
    }
    void onStep() override { speed = -speed; }
};

void BM_FrameOf1000Behaviours(benchmark::State& state) {
    eng::EngineConfig cfg;
    cfg.frameTime = 1.0 / 120.0;
    eng::Engine e(cfg);
    for (int i = 0; i < 1000; ++i) e.createObject("Object " + std::to_string(i)).addComponent<Spinner>();
    // One frame runs untimed, so work done only on the first frame of the new behaviours is not
    // measured.
    e.runFrame();
    for (auto _ : state) e.runFrame();
}
BENCHMARK(BM_FrameOf1000Behaviours)->Unit(benchmark::kMicrosecond);

void BM_FindByName(benchmark::State& state) {
    eng::Engine e;
    for (int i = 0; i < 1000; ++i) e.createObject("Object " + std::to_string(i));
    // The name sought belongs to the object created last. DoNotOptimize keeps the compiler from
    // dropping a lookup whose result is otherwise unused.
    for (auto _ : state) benchmark::DoNotOptimize(e.find("Object 999"));
}
BENCHMARK(BM_FindByName);

}  // namespace

BENCHMARK_MAIN();
