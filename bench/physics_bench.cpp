// One physics step of the nine-body cat on a floor among 200 static boxes: through the engine's
// physics layer, and the same world built and stepped with bare Box2D calls.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/physics/physics2d.h"
#include "engine/physics/world_internal.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kBoxes = 200;
constexpr float kBodyRadius = 0.25f;
constexpr float kBodyMass = 0.2f;

eng::Vec2 bodyStart(int i) {
    if (i == 8) return {0.0f, 1.5f};
    float a = static_cast<float>(i) * eng::kPi / 4.0f;
    return {std::cos(a), 1.5f + std::sin(a)};
}

eng::Vec2 boxAt(int i) {
    // Rows of crates and ledges over the level, clear of the cat.
    return {4.0f + static_cast<float>(i % 50) * 2.0f, 0.5f + static_cast<float>(i / 50) * 3.0f};
}

// The joint network: each ring body to the centre and to its ring neighbour.
template <class F>
void forEachJoint(F&& f) {
    for (int i = 0; i < 8; ++i) {
        f(i, 8);
        f(i, (i + 1) % 8);
    }
}

// The cat keeps moving in play; a small push every step keeps it from resting.
eng::Vec2 push(long long stepIndex) { return {(stepIndex / 100) % 2 ? -0.6f : 0.6f, 0.0f}; }

// ---------------------------------------------------------------- through the engine

struct EngineScene {
    eng::Engine engine;
    eng::Physics2D& physics;
    std::array<eng::RigidBody2D*, 9> bodies{};

    EngineScene() : physics(eng::Physics2D::of(engine)) {
        eng::Object& floor = engine.createObject("Floor");
        floor.transform().setPosition({50.0f, -0.5f, 0.0f});
        floor.addComponent<eng::BoxCollider2D>().setSize({200.0f, 1.0f});
        for (int i = 0; i < kBoxes; ++i) {
            eng::Object& b = engine.createObject("Box " + std::to_string(i));
            eng::Vec2 p = boxAt(i);
            b.transform().setPosition({p.x, p.y, 0.0f});
            b.setStatic(true);
            b.addComponent<eng::BoxCollider2D>();
        }
        for (int i = 0; i < 9; ++i) {
            eng::Object& o = engine.createObject("Liquid " + std::to_string(i));
            eng::Vec2 p = bodyStart(i);
            o.transform().setPosition({p.x, p.y, 0.0f});
            auto& rb = o.addComponent<eng::RigidBody2D>();
            rb.setMass(kBodyMass);
            rb.setSleepingAllowed(false);
            o.addComponent<eng::CircleCollider2D>().setRadius(kBodyRadius);
            bodies[i] = &rb;
        }
        forEachJoint([&](int a, int b) {
            bodies[a]->object().addComponent<eng::DistanceJoint2D>().setConnectedBody(bodies[b]);
        });
        physics.flush();
    }
    void step(long long n) {
        bodies[8]->addForce(push(n));
        physics.physicsStep(kStep);
    }
    int contacts() { return physics.world().world.GetContactCount(); }
    float centreX() { return bodies[8]->position().x; }
};

// ---------------------------------------------------------------- bare Box2D

struct BareScene {
    b2World world{b2Vec2(0.0f, -9.81f)};
    std::array<b2Body*, 9> bodies{};

    BareScene() {
        auto staticBox = [&](eng::Vec2 at, float hx, float hy) {
            b2BodyDef d;
            d.position.Set(at.x, at.y);
            b2Body* b = world.CreateBody(&d);
            b2PolygonShape s;
            s.SetAsBox(hx, hy);
            b2FixtureDef fd;
            fd.shape = &s;
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
        };
        staticBox({50.0f, -0.5f}, 100.0f, 0.5f);
        for (int i = 0; i < kBoxes; ++i) staticBox(boxAt(i), 0.5f, 0.5f);
        for (int i = 0; i < 9; ++i) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            eng::Vec2 p = bodyStart(i);
            d.position.Set(p.x, p.y);
            d.allowSleep = false;
            d.angularDamping = 0.05f;
            b2Body* b = world.CreateBody(&d);
            b2CircleShape c;
            c.m_radius = kBodyRadius;
            b2FixtureDef fd;
            fd.shape = &c;
            fd.density = 1.0f;
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
            b2MassData md;
            b->GetMassData(&md);
            md.I *= kBodyMass / md.mass;
            md.mass = kBodyMass;
            b->SetMassData(&md);
            bodies[i] = b;
        }
        forEachJoint([&](int a, int b) {
            b2DistanceJointDef jd;
            jd.Initialize(bodies[a], bodies[b], bodies[a]->GetPosition(), bodies[b]->GetPosition());
            world.CreateJoint(&jd);
        });
    }
    void step(long long n) {
        eng::Vec2 f = push(n);
        bodies[8]->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
        world.Step(kStep, 8, 3);
    }
    int contacts() { return world.GetContactCount(); }
    float centreX() { return bodies[8]->GetPosition().x; }
};

template <class Scene>
void runSteps(benchmark::State& state) {
    Scene scene;
    long long n = 0;
    for (; n < 200; ++n) scene.step(n);  // settle onto the floor first
    for (auto _ : state) scene.step(n++);
    // The two worlds must be doing the same work.
    state.counters["contacts"] = scene.contacts();
    state.counters["centreX"] = scene.centreX();
}

void BM_PhysicsStep_Engine(benchmark::State& state) { runSteps<EngineScene>(state); }
void BM_PhysicsStep_BareBox2D(benchmark::State& state) { runSteps<BareScene>(state); }
BENCHMARK(BM_PhysicsStep_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_BareBox2D)->Unit(benchmark::kMicrosecond);

// A whole headless frame of 0.02 s (one step plus the frame's other slots) of the same scene.
void BM_EngineFrameWithOneStep(benchmark::State& state) {
    EngineScene scene;
    long long n = 0;
    for (; n < 200; ++n) scene.engine.runFrame(kStep);
    for (auto _ : state) {
        scene.bodies[8]->addForce(push(n++));
        scene.engine.runFrame(kStep);
    }
}
BENCHMARK(BM_EngineFrameWithOneStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
