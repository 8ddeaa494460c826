// Physics steps of nine-body cats on a floor among static boxes (1 cat and 200 boxes, 16 cats,
// 2,000 boxes), and among crates that move: dynamic boxes piled in the cats' way, which the cats
// push into and tumble (`moving:1`): through the engine's physics layer, and the same world built
// and stepped with bare Box2D calls, checked to move the bodies bit for bit alike before anything
// is timed.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/physics2d.h"
#include "engine/physics/world_internal.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kBodyRadius = 0.25f;
constexpr float kBodyMass = 0.2f;
constexpr int kCheckSteps = 300;

// Cats stand in a row left of the boxes, three units apart.
eng::Vec2 bodyStart(int cat, int i) {
    float x0 = -4.0f - 3.0f * static_cast<float>(cat);
    if (i == 8) return {x0, 1.5f};
    float a = static_cast<float>(i) * eng::kPi / 4.0f;
    return {x0 + std::cos(a), 1.5f + std::sin(a)};
}

eng::Vec2 boxAt(int i) {
    // Rows of crates and ledges over the level, clear of the cats.
    return {4.0f + static_cast<float>(i % 50) * 2.0f, 0.5f + static_cast<float>(i / 50) * 3.0f};
}

// Moving crates: half-unit boxes in rows of 100 over the cats' stretch of floor; they fall onto
// the cats and the floor around them, and the pushed cats wade through them.
constexpr float kCrateHalf = 0.25f;
constexpr float kCrateMass = 0.3f;
eng::Vec2 crateAt(int i) {
    return {-52.0f + static_cast<float>(i % 100) * 0.55f, 4.0f + static_cast<float>(i / 100) * 0.55f};
}

// The joint network: each ring body to the centre and to its ring neighbour.
template <class F>
void forEachJoint(F&& f) {
    for (int i = 0; i < 8; ++i) {
        f(i, 8);
        f(i, (i + 1) % 8);
    }
}

// The cats keep moving in play; a small push every step keeps them from resting.
eng::Vec2 push(long long stepIndex) { return {(stepIndex / 100) % 2 ? -0.6f : 0.6f, 0.0f}; }

// ---------------------------------------------------------------- through the engine

struct EngineScene {
    eng::Engine engine;
    eng::Physics2D& physics;
    std::vector<std::array<eng::RigidBody2D*, 9>> cats;
    std::vector<eng::RigidBody2D*> crates;

    EngineScene(int catCount, int boxCount, bool moving = false) : physics(eng::Physics2D::of(engine)), cats(catCount) {
        eng::Object& floor = engine.createObject("Floor");
        floor.transform().setPosition({50.0f, -0.5f, 0.0f});
        floor.addComponent<eng::BoxCollider2D>().setSize({200.0f, 1.0f});
        for (int i = 0; moving && i < boxCount; ++i) {
            eng::Object& b = engine.createObject("Crate " + std::to_string(i));
            eng::Vec2 p = crateAt(i);
            b.transform().setPosition({p.x, p.y, 0.0f});
            auto& rb = b.addComponent<eng::RigidBody2D>();
            rb.setMass(kCrateMass);
            b.addComponent<eng::BoxCollider2D>().setSize({2 * kCrateHalf, 2 * kCrateHalf});
            crates.push_back(&rb);
        }
        for (int i = 0; !moving && i < boxCount; ++i) {
            eng::Object& b = engine.createObject("Box " + std::to_string(i));
            eng::Vec2 p = boxAt(i);
            b.transform().setPosition({p.x, p.y, 0.0f});
            b.setStatic(true);
            b.addComponent<eng::BoxCollider2D>();
        }
        for (int k = 0; k < catCount; ++k) {
            for (int i = 0; i < 9; ++i) {
                eng::Object& o = engine.createObject("Liquid " + std::to_string(i));
                eng::Vec2 p = bodyStart(k, i);
                o.transform().setPosition({p.x, p.y, 0.0f});
                auto& rb = o.addComponent<eng::RigidBody2D>();
                rb.setMass(kBodyMass);
                rb.setSleepingAllowed(false);
                o.addComponent<eng::CircleCollider2D>().setRadius(kBodyRadius);
                cats[k][i] = &rb;
            }
            forEachJoint([&](int a, int b) {
                cats[k][a]->object().addComponent<eng::DistanceJoint2D>().setConnectedBody(cats[k][b]);
            });
        }
        physics.flush();
    }
    void step(long long n) {
        for (auto& cat : cats) cat[8]->addForce(push(n));
        physics.physicsStep(kStep);
    }
    int contacts() { return physics.world().world.GetContactCount(); }
    std::vector<const b2Body*> bodies() {
        std::vector<const b2Body*> out;
        for (auto& cat : cats)
            for (auto* rb : cat) out.push_back(rb->box2dBody());
        for (auto* rb : crates) out.push_back(rb->box2dBody());
        return out;
    }
};

// ---------------------------------------------------------------- bare Box2D

// The same world through Box2D alone, built as the engine builds it: a static body for joints,
// static bodies holding the static boxes in world coordinates (256 to a body), then the cats'
// bodies, their fixtures and their joints.
struct BareScene {
    b2World world{b2Vec2(0.0f, -9.81f)};
    std::vector<std::array<b2Body*, 9>> cats;
    std::vector<b2Body*> crates;

    // bodyPerBox: each static box on a Box2D body of its own instead (for comparison only).
    BareScene(int catCount, int boxCount, bool bodyPerBox = false, bool moving = false) : cats(catCount) {
        b2BodyDef sd;
        world.CreateBody(&sd);  // the joints' ground
        b2Body* statics = world.CreateBody(&sd);
        int onStatics = 0;
        auto staticBox = [&](eng::Vec2 at, float hx, float hy) {
            b2PolygonShape s;
            b2FixtureDef fd;
            fd.shape = &s;
            fd.friction = 0.4f;
            if (bodyPerBox) {
                b2BodyDef d;
                d.position.Set(at.x, at.y);
                s.SetAsBox(hx, hy);
                world.CreateBody(&d)->CreateFixture(&fd);
                return;
            }
            b2Vec2 v[4] = {{at.x - hx, at.y - hy}, {at.x + hx, at.y - hy}, {at.x + hx, at.y + hy}, {at.x - hx, at.y + hy}};
            s.Set(v, 4);
            if (onStatics == 256) {
                statics = world.CreateBody(&sd);
                onStatics = 0;
            }
            statics->CreateFixture(&fd);
            ++onStatics;
        };
        for (int i = 0; moving && i < boxCount; ++i) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            eng::Vec2 p = crateAt(i);
            d.position.Set(p.x, p.y);
            d.angularDamping = 0.05f;
            crates.push_back(world.CreateBody(&d));
        }
        for (auto& cat : cats)
            for (int i = 0; i < 9; ++i) {
                b2BodyDef d;
                d.type = b2_dynamicBody;
                eng::Vec2 p = bodyStart(static_cast<int>(&cat - cats.data()), i);
                d.position.Set(p.x, p.y);
                d.allowSleep = false;
                d.angularDamping = 0.05f;
                cat[i] = world.CreateBody(&d);
            }
        staticBox({50.0f, -0.5f}, 100.0f, 0.5f);
        for (int i = 0; !moving && i < boxCount; ++i) staticBox(boxAt(i), 0.5f, 0.5f);
        for (b2Body* b : crates) {
            b2PolygonShape s;
            s.SetAsBox(kCrateHalf, kCrateHalf);
            b2FixtureDef fd;
            fd.shape = &s;
            fd.density = 1.0f;
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
            b2MassData md;
            b->GetMassData(&md);
            md.I *= kCrateMass / md.mass;
            md.mass = kCrateMass;
            b->SetMassData(&md);
        }
        for (auto& cat : cats)
            for (b2Body* b : cat) {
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
            }
        for (auto& cat : cats)
            forEachJoint([&](int a, int b) {
                b2DistanceJointDef jd;
                jd.Initialize(cat[a], cat[b], cat[a]->GetPosition(), cat[b]->GetPosition());
                world.CreateJoint(&jd);
            });
    }
    void step(long long n) {
        eng::Vec2 f = push(n);
        for (auto& cat : cats) cat[8]->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
        world.Step(kStep, 8, 3);
    }
    int contacts() { return world.GetContactCount(); }
    std::vector<const b2Body*> bodies() {
        std::vector<const b2Body*> out;
        for (auto& cat : cats)
            for (b2Body* b : cat) out.push_back(b);
        for (b2Body* b : crates) out.push_back(b);
        return out;
    }
};

// Both worlds step the same number of steps first; the timing counts only when every body of
// the cats then stands at bit-identical positions and angles in both.
bool sameWorlds(int catCount, int boxCount, bool moving, std::string& why) {
    EngineScene e(catCount, boxCount, moving);
    BareScene b(catCount, boxCount, false, moving);
    for (long long n = 0; n < kCheckSteps; ++n) e.step(n), b.step(n);
    auto eb = e.bodies(), bb = b.bodies();
    if (eb.size() != bb.size()) return why = "body counts differ", false;
    for (size_t i = 0; i < eb.size(); ++i) {
        b2Vec2 p = eb[i]->GetPosition(), q = bb[i]->GetPosition();
        float a = eb[i]->GetAngle(), c = bb[i]->GetAngle();
        if (std::memcmp(&p, &q, sizeof p) != 0 || std::memcmp(&a, &c, sizeof a) != 0) {
            why = "body " + std::to_string(i) + " differs after " + std::to_string(kCheckSteps) + " steps: engine (" +
                  std::to_string(p.x) + ", " + std::to_string(p.y) + "), bare (" + std::to_string(q.x) + ", " +
                  std::to_string(q.y) + ")";
            return false;
        }
    }
    return true;
}

EngineScene* makeScene(EngineScene*, int cats, int boxes, bool moving) { return new EngineScene(cats, boxes, moving); }
BareScene* makeScene(BareScene*, int cats, int boxes, bool moving) { return new BareScene(cats, boxes, false, moving); }

template <class Scene>
void runSteps(benchmark::State& state) {
    int catCount = static_cast<int>(state.range(0)), boxCount = static_cast<int>(state.range(1));
    bool moving = state.range(2) != 0;
    std::string why;
    if (!sameWorlds(catCount, boxCount, moving, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    std::unique_ptr<Scene> owned(makeScene(static_cast<Scene*>(nullptr), catCount, boxCount, moving));
    Scene& scene = *owned;
    long long n = 0;
    for (; n < 200; ++n) scene.step(n);  // settle onto the floor first
    for (auto _ : state) scene.step(n++);
    state.counters["contacts"] = scene.contacts();
}

void sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"cats", "boxes", "moving"})
        ->Args({1, 200, 0})
        ->Args({16, 200, 0})
        ->Args({1, 2000, 0})
        ->Args({1, 200, 1})
        ->Args({16, 200, 1})
        ->Args({16, 1000, 1})
        ->Unit(benchmark::kMicrosecond);
}
void BM_PhysicsStep_Engine(benchmark::State& state) { runSteps<EngineScene>(state); }
void BM_PhysicsStep_BareBox2D(benchmark::State& state) { runSteps<BareScene>(state); }
BENCHMARK(BM_PhysicsStep_Engine)->Apply(sizes);
BENCHMARK(BM_PhysicsStep_BareBox2D)->Apply(sizes);

// For comparison: the same bare world with one static Box2D body per box (no identity check; the
// broad phase then sees every box as a body of its own).
void BM_PhysicsStep_BareBox2D_BodyPerBox(benchmark::State& state) {
    BareScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
    long long n = 0;
    for (; n < 200; ++n) scene.step(n);
    for (auto _ : state) scene.step(n++);
    state.counters["contacts"] = scene.contacts();
}
BENCHMARK(BM_PhysicsStep_BareBox2D_BodyPerBox)->ArgNames({"cats", "boxes"})->Args({1, 2000})->Unit(benchmark::kMicrosecond);

// A whole headless frame of 0.02 s (one step plus the frame's other slots) of the one-cat scene.
void BM_EngineFrameWithOneStep(benchmark::State& state) {
    EngineScene scene(1, 200);
    long long n = 0;
    for (; n < 200; ++n) scene.engine.runFrame(kStep);
    for (auto _ : state) {
        scene.cats[0][8]->addForce(push(n++));
        scene.engine.runFrame(kStep);
    }
}
BENCHMARK(BM_EngineFrameWithOneStep)->Unit(benchmark::kMicrosecond);

// Removing many static colliders: n one-cell boxes (a level of single tiles) made, then removed
// oldest first as a scene unload does, through the engine; against bare Box2D making the same
// fixtures on one static body and destroying them newest first (its cheapest order). One step
// runs between, as a level runs before it unloads. The ratio stays flat as n grows when removal
// is linear.
eng::Vec2 tileAt(int i) { return {static_cast<float>(2 * (i % 500) + (i / 500) % 2), -3.0f - static_cast<float>(i / 500)}; }

void BM_StaticCollidersMadeAndRemoved_Engine(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        eng::Engine engine;
        std::vector<eng::Object*> made;
        made.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            eng::Object& o = engine.createObject("Tile");
            eng::Vec2 p = tileAt(i);
            o.transform().setPosition({p.x, p.y, 0.0f});
            o.setStatic(true);
            o.addComponent<eng::BoxCollider2D>();
            made.push_back(&o);
        }
        eng::Physics2D::of(engine).physicsStep(kStep);  // a level runs before it unloads
        for (eng::Object* o : made) engine.destroy(*o);
        engine.runFrame(0.0);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StaticCollidersMadeAndRemoved_Engine)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_StaticCollidersMadeAndRemoved_BareBox2D(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        b2World world(b2Vec2(0.0f, -9.81f));
        b2BodyDef sd;
        b2Body* statics = world.CreateBody(&sd);
        std::vector<b2Fixture*> fixtures;
        fixtures.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            eng::Vec2 p = tileAt(i);
            b2PolygonShape s;
            s.SetAsBox(0.5f, 0.5f, b2Vec2(p.x, p.y), 0.0f);
            b2FixtureDef fd;
            fd.shape = &s;
            fixtures.push_back(statics->CreateFixture(&fd));
        }
        world.Step(kStep, 8, 3);
        for (auto it = fixtures.rbegin(); it != fixtures.rend(); ++it) statics->DestroyFixture(*it);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StaticCollidersMadeAndRemoved_BareBox2D)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
