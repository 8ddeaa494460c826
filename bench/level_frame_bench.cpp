// Frames of the busiest levels (lights, many objects, backwards music) at the frame time of play,
// 1/120 s, with the cat running, jumping and turning under scripted keys:
// - `NoDraw/<level>`: the real level built by `app::makeEngine` as `--headless --no-draw` builds it;
// - `BareBox2D/<level>`: the bare Box2D work of the same frames, on a copy of the level's world
//   (bodies, fixtures, masses, distance joints, the layer collision matrix): every world step the
//   game ran in a recorded stretch of the same play, its dynamic bodies given before each step the
//   velocities the game gave them, and every ray cast the game's frames made (the cat's senses,
//   the lights' rays, the level objects'), replayed from the record frame by frame;
// - `DrawnBlob/<level>`: the same level drawn at 1280x720 in the blob look (wall time, the frame
//   waited for: the software renderer's threads do that work).
// The ratio NoDraw / BareBox2D of a level is what its frame costs over the Box2D work it needs.
#include <benchmark/benchmark.h>

#include "bench/box2d_copy.h"
#include <box2d/box2d.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/setup.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/world_internal.h"
#include "engine/platform/platform.h"
#include "engine/render/render.h"

namespace {

constexpr double kFrame = 1.0 / 120.0;
constexpr int kSettleFrames = 240;
constexpr int kTraceFrames = 2400;  // 20 s of play, replayed in a loop by the bare side

const char* const kLevels[] = {"W9L1", "W9L9", "W9L10", "LP1L30", "W7L1", "W4L10", "Game"};

// Keys on fixed frames of a 4 s cycle: right, a jump, left, a jump; the cat stays near its start.
void scriptedKeys(eng::Input& in, long long frame) {
    switch (frame % 480) {
        case 0: in.pressKey(eng::Key::RightArrow); break;
        case 60: in.pressKey(eng::Key::Space); break;
        case 80: in.releaseKey(eng::Key::Space); break;
        case 200: in.releaseKey(eng::Key::RightArrow); break;
        case 240: in.pressKey(eng::Key::LeftArrow); break;
        case 300: in.pressKey(eng::Key::Space); break;
        case 320: in.releaseKey(eng::Key::Space); break;
        case 440: in.releaseKey(eng::Key::LeftArrow); break;
        default: break;
    }
}

struct LevelRun {
    std::unique_ptr<eng::Engine> engine;
    eng::Input* input = nullptr;
    eng::Physics2D* physics = nullptr;
    std::string scene;
    long long frame = 0;

    LevelRun(const std::string& level, bool drawn) : scene(level) {
        auto dir = std::filesystem::temp_directory_path() / ("level-frame-bench-" + level + (drawn ? "-drawn" : ""));
        std::filesystem::remove_all(dir);
        eng::RunOptions o;
        o.headless = true;
        o.noDraw = !drawn;
        o.frameTime = kFrame;
        o.configDir = (dir / "config").string();
        o.dataDir = (dir / "data").string();
        std::string error;
        engine = app::makeEngine(o, error);
        if (!engine) return;
        if (drawn) {
            auto* r = engine->module<eng::Render>();
            if (!r || !r->ready()) {
                engine.reset();
                return;
            }
            r->setResolution(1280, 720);
        }
        engine->module<eng::Platform>()->settings().setInt("UseMetaballs", 1);
        app::createPersistentObjects(*engine);
        if (!engine->loadSceneNow(level)) {
            engine.reset();
            return;
        }
        input = engine->module<eng::Input>();
        physics = engine->module<eng::Physics2D>();
        for (int i = 0; i < kSettleFrames; ++i) runFrame();
        marker = &engine->createObject("Bench Marker");
    }
    // False also once the level has loaded again (the marker went with the old one).
    bool ok() const { return engine && input && physics && marker.get() && engine->activeSceneName() == scene; }
    eng::Ref<eng::Object> marker;
    void runFrame() {
        scriptedKeys(*input, frame++);
        engine->runFrame(kFrame);
    }
};

// Records, right before each physics step, every dynamic body's velocities: the last behaviour
// created runs its step hook last, after the game's own.
// A body removed during the recording keeps its last velocities.
class StepRecorder final : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::RigidBody2D>> bodies;
    std::vector<std::pair<b2Vec2, float>> last;
    std::vector<std::vector<std::pair<b2Vec2, float>>>* steps = nullptr;
    void onStep() override {
        last.resize(bodies.size());
        for (size_t i = 0; i < bodies.size(); ++i)
            if (eng::RigidBody2D* rb = bodies[i].get())
                if (b2Body* b = rb->box2dBody()) last[i] = {b->GetLinearVelocity(), b->GetAngularVelocity()};
        steps->push_back(last);
    }
};

struct BareLevel {
    b2World world{b2Vec2(0.0f, -9.81f)};
    std::vector<b2Body*> dynamic;
    std::vector<std::vector<std::pair<b2Vec2, float>>> steps;
    std::vector<int> stepsPerFrame;
    std::vector<eng::Physics2D::RayRecord> rays;
    std::vector<size_t> raysUpTo;  // rays of frame f: [raysUpTo[f-1], raysUpTo[f])
    size_t nextStep = 0, nextFrame = 0;
    float stepLength = 0.02f;
    long long hits = 0;
    bool sceneKept = true;

    // Fixture user data: the collider's layer (and 32 for a trigger), so that contacts and rays
    // filter as the game's do.
    static uintptr_t tagOf(b2Fixture* f) {
        auto* c = reinterpret_cast<const eng::Collider*>(f->GetUserData().pointer);
        uintptr_t layer = c ? static_cast<uintptr_t>(c->layer()) : 0u;
        return layer | (f->IsSensor() ? 32u : 0u);
    }
    struct LayerFilter : b2ContactFilter {
        uint32_t masks[32];
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
            return (masks[a->GetUserData().pointer & 31u] >> (b->GetUserData().pointer & 31u)) & 1u;
        }
    } filter;

    explicit BareLevel(LevelRun& run) {
        b2World& src = run.physics->world().world;
        world.SetGravity(src.GetGravity());
        for (int l = 0; l < 32; ++l) filter.masks[l] = run.physics->layerCollisionMask(l);
        world.SetContactFilter(&filter);
        stepLength = run.engine->time().fixedDeltaTime();
        std::vector<b2Body*> order;
        for (b2Body* b = src.GetBodyList(); b; b = b->GetNext()) order.push_back(b);
        std::reverse(order.begin(), order.end());
        std::vector<std::pair<b2Body*, b2Body*>> map;  // copy, original
        for (b2Body* s : order) {
            b2Body* c = bench::copyBody(world, s, [&](b2Fixture* f) { return tagOf(f); });
            if (s->GetType() == b2_dynamicBody) dynamic.push_back(c);
            map.emplace_back(c, s);
        }
        auto copyOf = [&](b2Body* s) {
            for (auto& [copy, original] : map)
                if (original == s) return copy;
            return static_cast<b2Body*>(nullptr);
        };
        std::vector<b2Joint*> joints;
        for (b2Joint* j = src.GetJointList(); j; j = j->GetNext()) joints.push_back(j);
        std::reverse(joints.begin(), joints.end());
        for (b2Joint* j : joints) {
            if (j->GetType() != e_distanceJoint) continue;
            auto* dj = static_cast<b2DistanceJoint*>(j);
            b2DistanceJointDef d;
            d.bodyA = copyOf(j->GetBodyA());
            d.bodyB = copyOf(j->GetBodyB());
            if (!d.bodyA || !d.bodyB) continue;
            d.localAnchorA = dj->GetLocalAnchorA();
            d.localAnchorB = dj->GetLocalAnchorB();
            d.length = dj->GetLength();
            d.minLength = dj->GetMinLength();
            d.maxLength = dj->GetMaxLength();
            d.stiffness = dj->GetStiffness();
            d.damping = dj->GetDamping();
            d.collideConnected = j->GetCollideConnected();
            world.CreateJoint(&d);
        }
        // The trace: the game's own frames from this state on, their steps and their rays.
        eng::Object& holder = run.engine->createObject("Step Recorder");
        auto& rec = holder.addComponent<StepRecorder>();
        eng::Ref<StepRecorder> alive(&rec);
        for (auto& [copy, original] : map)
            if (original->GetType() == b2_dynamicBody) {
                auto* rb = reinterpret_cast<eng::RigidBody2D*>(original->GetUserData().pointer);
                rec.bodies.push_back(eng::Ref<eng::RigidBody2D>(rb));
            }
        rec.steps = &steps;
        run.physics->setRayRecorder(&rays);
        for (int f = 0; f < kTraceFrames && sceneKept; ++f) {
            size_t before = steps.size();
            run.runFrame();
            stepsPerFrame.push_back(static_cast<int>(steps.size() - before));
            raysUpTo.push_back(rays.size());
            // A level that loads again (the cat lost its lives) is no longer the world copied.
            sceneKept = alive.get() != nullptr && run.engine->activeSceneName() == run.scene;
        }
        run.physics->setRayRecorder(nullptr);
        if (sceneKept) {
            run.engine->destroy(holder);
            run.runFrame();
        }
    }
    bool ok() const { return sceneKept && !stepsPerFrame.empty(); }
    double raysPerFrame() const { return static_cast<double>(rays.size()) / static_cast<double>(raysUpTo.size()); }

    struct Ray : b2RayCastCallback {
        uint32_t mask = 0;
        bool triggers = false, all = false;
        int hits = 0;
        float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
            uintptr_t tag = f->GetUserData().pointer;
            if (!((mask >> (tag & 31u)) & 1u) || (!triggers && (tag & 32u))) return -1.0f;
            ++hits;
            return all ? 1.0f : fraction;
        }
    };

    void frame() {
        if (nextFrame == stepsPerFrame.size()) nextFrame = 0, nextStep = 0;
        for (int s = 0; s < stepsPerFrame[nextFrame]; ++s) {
            const auto& v = steps[nextStep++];
            for (size_t i = 0; i < dynamic.size() && i < v.size(); ++i) {
                dynamic[i]->SetLinearVelocity(v[i].first);
                dynamic[i]->SetAngularVelocity(v[i].second);
            }
            world.Step(stepLength, 8, 3);
        }
        size_t from = nextFrame == 0 ? 0 : raysUpTo[nextFrame - 1];
        for (size_t i = from; i < raysUpTo[nextFrame]; ++i) {
            const eng::Physics2D::RayRecord& r = rays[i];
            Ray c;
            c.mask = static_cast<uint32_t>(r.mask);
            c.triggers = r.triggers;
            c.all = r.all;
            world.RayCast(&c, b2Vec2(r.from.x, r.from.y), b2Vec2(r.to.x, r.to.y));
            hits += c.hits;
        }
        ++nextFrame;
    }
};

void NoDraw(benchmark::State& state, std::string level) {
    LevelRun run(level, false);
    if (!run.ok()) {
        state.SkipWithError("the level could not be set up");
        return;
    }
    for (auto _ : state) run.runFrame();
    if (!run.ok()) state.SkipWithError("the level ended or started again during the run");
    state.counters["contacts"] = run.physics->world().world.GetContactCount();
    state.counters["realTimeX"] = benchmark::Counter(kFrame * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}

void BareBox2D(benchmark::State& state, std::string level) {
    LevelRun run(level, false);
    if (!run.ok()) {
        state.SkipWithError("the level could not be set up");
        return;
    }
    BareLevel bare(run);
    if (!bare.ok()) {
        state.SkipWithError("the level ended or started again while its play was recorded");
        return;
    }
    for (auto _ : state) bare.frame();
    state.counters["contacts"] = bare.world.GetContactCount();
    state.counters["steps/frame"] =
        static_cast<double>(bare.steps.size()) / static_cast<double>(bare.stepsPerFrame.size());
    state.counters["rays/frame"] = bare.raysPerFrame();
    state.counters["timeScale"] = run.engine->time().timeScale();
}

void DrawnBlob(benchmark::State& state, std::string level) {
    LevelRun run(level, true);
    if (!run.ok()) {
        state.SkipWithError("no drawing context, or the level could not be set up");
        return;
    }
    auto* r = run.engine->module<eng::Render>();
    for (auto _ : state) {
        run.runFrame();
        r->finish();
    }
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const char* level : kLevels) {
        benchmark::RegisterBenchmark(("NoDraw/" + std::string(level)).c_str(), NoDraw, std::string(level))
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BareBox2D/" + std::string(level)).c_str(), BareBox2D, std::string(level))
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("DrawnBlob/" + std::string(level)).c_str(), DrawnBlob, std::string(level))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
