// Rebuilding one 288-ray radial light among 50 boxes, and the bare Box2D ray casts that same
// rebuild needs (289 closest-hit casts of the light's reach over the same boxes), measured in one
// run. The light's cost includes change detection, the fan with its pruning, texture coordinates,
// colours and the mesh arrays; the gathering of the colliders in range runs at most once a frame
// (and only when something near the light changed), so within the one frame measured here it
// runs at the first rebuild only.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "app/setup.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/lights/light2d.h"

namespace {

constexpr int kBoxes = 50;
constexpr float kRadius = 8.0f;

eng::Vec2 boxAt(int i) {
    // A ring of crates around the light, some near and some at the edge of its reach.
    float a = static_cast<float>(i) * 2.399963f;  // golden angle
    float r = 2.0f + static_cast<float>(i % 10) * 0.6f;
    return {r * std::cos(a), r * std::sin(a)};
}

void LightRebuild(benchmark::State& state) {
    app::registerAllTypes();
    eng::Engine engine;
    eng::Physics2D::of(engine);
    for (int i = 0; i < kBoxes; ++i) {
        eng::Object& b = engine.createObject("Box " + std::to_string(i));
        eng::Vec2 p = boxAt(i);
        b.transform().setPosition({p.x, p.y, 0});
        b.addComponent<eng::BoxCollider2D>().setSize({0.5f, 0.5f});
    }
    eng::Object& o = engine.createObject("Light");
    game::Light2D& light = o.addComponent<game::Light2D>();
    light.lightRadius = kRadius;
    engine.runFrame();
    size_t verts = 0;
    for (auto _ : state) {
        light.flagMeshUpdate = true;
        light.initialized = false;  // rebuild as a light seen by a camera would
        light.onAfterFrame();
        verts = light.verts.size();
        benchmark::DoNotOptimize(verts);
    }
    state.counters["vertices"] = static_cast<double>(verts);
}

struct RayCallback : b2RayCastCallback {
    float fraction = 1.0f;
    float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float f) override {
        fraction = f;
        return f;
    }
};

void BareBox2DRays(benchmark::State& state) {
    b2World world({0, -9.81f});
    b2BodyDef def;
    b2Body* ground = world.CreateBody(&def);
    for (int i = 0; i < kBoxes; ++i) {
        eng::Vec2 p = boxAt(i);
        b2PolygonShape s;
        s.SetAsBox(0.25f, 0.25f, {p.x, p.y}, 0.0f);
        ground->CreateFixture(&s, 0.0f);
    }
    world.Step(0.02f, 8, 3);
    const int rays = 289;
    float hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < rays; ++i) {
            float a = static_cast<float>(i) * 6.2831853f / 288.0f;
            RayCallback cb;
            world.RayCast(&cb, {0, 0}, {kRadius * std::cos(a), kRadius * std::sin(a)});
            hits += cb.fraction;
        }
        benchmark::DoNotOptimize(hits);
    }
}

}  // namespace

BENCHMARK(LightRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBox2DRays)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
