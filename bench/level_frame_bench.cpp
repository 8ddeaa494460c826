// Frames of the busiest levels (lights, many objects, backwards music) at the frame time of play,
// 1/120 s, with the cat running, jumping and turning under scripted keys (or, where those lose
// the cat's lives, the level's solution). Every row measures the same stretch of play: frames
// 240 to 2640 from the level's start; after its end the level starts again outside the timing.
// - `NoDraw/<level>`: the real level built by `app::makeEngine` as `--headless --no-draw` builds it;
// - `BareBox2D/<level>`: the bare Box2D work of the same frames, on a copy of the level's world
//   (bodies, fixtures, masses, distance joints, the layer collision matrix): every world step the
//   game ran in a recording of that stretch, each started as the game's started (the moving
//   bodies' velocities as the step began, frozen axes applied; the bodies placed by code since the
//   step before; body settings changed by code), and every ray cast the game's frames made (the
//   cat's senses, the lights' rays, the level objects'), replayed frame by frame; each time round
//   the moving bodies start again from where the recording began;
// - `DrawnBlob/<level>`: the same level drawn at 1280x720 in the blob look (wall time, the frame
//   waited for: the software renderer's threads do that work);
// - `Solution/<level>`: every level with a solution, played by it without drawing from its
//   first seconds to one second before its exit (`realTimeX`: game time over run time).
// The ratio NoDraw / BareBox2D of a level is what its frame costs over the Box2D work it needs.
// `contacts` is the world's mean contact count over the measured frames, on either side.
#include <benchmark/benchmark.h>

#include "bench/box2d_copy.h"
#include <box2d/box2d.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/level_checks.h"
#include "app/setup.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/world_internal.h"
#include "engine/platform/platform.h"
#include "engine/render/render.h"

namespace {

constexpr double kFrame = 1.0 / 120.0;
constexpr int kSettleFrames = 240;
constexpr int kTraceFrames = 2400;  // 20 s of play, replayed in a loop by the bare side

enum class Keys { Scripted, Solution };
struct Level {
    const char* name;
    Keys keys;
};
// W4L10's and LP1L30's cat loses its lives under the scripted keys: they play their solutions.
const Level kLevels[] = {{"W9L1", Keys::Scripted},   {"W9L9", Keys::Scripted},  {"W9L10", Keys::Scripted},
                         {"LP1L30", Keys::Solution}, {"W7L1", Keys::Scripted},  {"W4L10", Keys::Solution},
                         {"Game", Keys::Scripted}};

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

// The level's solution as an input script of 1/120 s frames: an event on frame f of the 1/60 s
// solution falls on frame 2f-1, at the same time from the level's start. Empty (with `error`
// set) when the level has no solution of presses and releases only.
std::string solutionAt120(const std::string& level, std::string& error) {
    for (const app::levels::LevelFile& l : app::levels::levelFiles()) {
        if (l.name != level) continue;
        if (l.solution.empty()) break;
        std::ifstream in(l.solution);
        std::stringstream text;
        text << in.rdbuf();
        auto events = app::levels::keyEvents(text.str(), error);
        if (!events) return {};
        for (auto& e : *events) e.frame = 2 * e.frame - 1;
        return app::levels::scriptText(*events);
    }
    error = "no solution of " + level;
    return {};
}

struct LevelRun {
    std::unique_ptr<eng::Engine> engine;
    eng::Input* input = nullptr;
    eng::Physics2D* physics = nullptr;
    std::string scene;
    std::optional<eng::InputScript> solution;  // played instead of the scripted keys
    long long frame = 0;  // frames since the level's start
    int settleFrames = kSettleFrames;               // frames before the measured stretch
    long long stretchEnd = kSettleFrames + kTraceFrames;  // its end, in frames from the level's start
    long long contactSum = 0;                       // the world's contacts summed over measured frames

    LevelRun(const std::string& level, bool drawn, Keys keys) : scene(level) {
        auto dir = std::filesystem::temp_directory_path() / ("level-frame-bench-" + level + (drawn ? "-drawn" : ""));
        std::filesystem::remove_all(dir);
        eng::RunOptions o;
        o.headless = true;
        o.noDraw = !drawn;
        o.frameTime = kFrame;
        o.configDir = (dir / "config").string();
        o.dataDir = (dir / "data").string();
        std::string error;
        if (keys == Keys::Solution) {
            solution = eng::InputScript::parse(solutionAt120(level, error), level, error);
            if (!solution) return;
        }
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
        input = engine->module<eng::Input>();
        physics = engine->module<eng::Physics2D>();
        if (!start()) engine.reset();
    }
    // The level from its start, played up to the measured stretch.
    bool start() {
        input->releaseAll();
        if (!engine->loadSceneNow(scene)) return false;
        frame = 0;
        if (solution) input->script() = *solution;
        for (int i = 0; i < settleFrames; ++i) runFrame();
        marker = &engine->createObject("Bench Marker");
        return true;
    }
    // False also once the level has loaded again or ended (the marker went with the old one).
    bool ok() const { return engine && input && physics && marker.get() && engine->activeSceneName() == scene; }
    eng::Ref<eng::Object> marker;
    void runFrame() {
        if (!solution) scriptedKeys(*input, frame);
        ++frame;
        engine->runFrame(kFrame);
    }
    // One frame of the measured stretch, the frames the bare side replays; after its last frame
    // the level starts again, outside the timing. False when the level ended or started again
    // on its own.
    bool measuredFrame(benchmark::State& state) {
        if (frame == stretchEnd) {
            state.PauseTiming();
            const bool restarted = ok() && start();
            state.ResumeTiming();
            if (!restarted) return false;
        }
        runFrame();
        contactSum += physics->world().world.GetContactCount();
        return true;
    }
    // For a level played by its solution to its exit: the measured stretch becomes the whole
    // play from the settling frames up to a second before the exit, found by playing it once.
    bool stretchToExit() {
        while (ok() && frame < 200000) runFrame();
        const long long exitFrame = frame;
        if (exitFrame < 240 || exitFrame == 200000) return false;
        stretchEnd = exitFrame - 120;
        settleFrames = static_cast<int>(std::min<long long>(kSettleFrames, stretchEnd / 2));
        return start();
    }
};

struct BareLevel {
    b2World world{b2Vec2(0.0f, -9.81f)};
    std::vector<b2Body*> moving;  // copies of the bodies that are not static, in copy order
    // A body's settings that the game may change by code (type, gravity, damping, switched on or
    // off, mass).
    struct Settings {
        b2BodyType type = b2_staticBody;
        float gravityScale = 1, linearDamping = 0, angularDamping = 0;
        bool fixedRotation = false, enabled = true, bullet = false;
        b2MassData mass{};
        static Settings of(const b2Body* b) {
            Settings t;
            t.type = b->GetType();
            t.gravityScale = b->GetGravityScale();
            t.linearDamping = b->GetLinearDamping();
            t.angularDamping = b->GetAngularDamping();
            t.fixedRotation = b->IsFixedRotation();
            t.enabled = b->IsEnabled();
            t.bullet = b->IsBullet();
            b->GetMassData(&t.mass);
            return t;
        }
        bool operator==(const Settings& o) const {
            return type == o.type && gravityScale == o.gravityScale && linearDamping == o.linearDamping &&
                   angularDamping == o.angularDamping && fixedRotation == o.fixedRotation && enabled == o.enabled &&
                   bullet == o.bullet && mass.mass == o.mass.mass && mass.I == o.mass.I && mass.center.x == o.mass.center.x &&
                   mass.center.y == o.mass.center.y;
        }
        void applyTo(b2Body* b) const {
            if (b->GetType() != type) b->SetType(type);
            b->SetGravityScale(gravityScale);
            b->SetLinearDamping(linearDamping);
            b->SetAngularDamping(angularDamping);
            if (b->IsFixedRotation() != fixedRotation) b->SetFixedRotation(fixedRotation);
            b->SetBullet(bullet);
            if (b->IsEnabled() != enabled) b->SetEnabled(enabled);
            if (type == b2_dynamicBody) b->SetMassData(&mass);
        }
    };
    // The forces and torques the game gave the bodies before each step: those of step s are
    // [forcesUpTo[s-1], forcesUpTo[s]).
    struct Force {
        b2Body* body;
        eng::Physics2D::ForceRecord f;
    };
    std::vector<Force> forces;
    std::vector<size_t> forcesUpTo;
    // The settings changes the game made before each step: those of step s are
    // [settingsUpTo[s-1], settingsUpTo[s]).
    std::vector<std::pair<b2Body*, Settings>> settings;
    std::vector<size_t> settingsUpTo;
    std::vector<std::vector<std::pair<b2Vec2, float>>> steps;
    std::vector<int> stepsPerFrame;
    std::vector<eng::Physics2D::RayRecord> rays;
    std::vector<size_t> raysUpTo;  // rays of frame f: [raysUpTo[f-1], raysUpTo[f])
    // The bodies the game placed by code before each step (copies, poses): those of step s are
    // [placementsUpTo[s-1], placementsUpTo[s]).
    struct Placed {
        b2Body* body;
        b2Vec2 position;
        float angle;
    };
    std::vector<Placed> placements;
    // The moving bodies as the trace begins: the replay starts from them again each time round,
    // so that the bodies do not drift by the trace's displacement on every loop (a cat climbing
    // away to where it touches other things than the game's does).
    struct Start {
        b2Body* body;
        b2Vec2 position;
        float angle;
        b2Vec2 velocity;
        float angularVelocity;
        Settings settings;
    };
    std::vector<Start> starts;
    std::vector<size_t> placementsUpTo;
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
        std::unordered_map<const void*, b2Body*> copies;  // original, copy
        for (b2Body* s : order) {
            b2Body* c = bench::copyBody(world, s, [&](b2Fixture* f) { return tagOf(f); });
            if (s->GetType() != b2_staticBody && s->GetUserData().pointer) moving.push_back(c);
            map.emplace_back(c, s);
            copies.emplace(s, c);
            if (s->GetType() != b2_staticBody)
                starts.push_back({c, c->GetPosition(), c->GetAngle(), c->GetLinearVelocity(), c->GetAngularVelocity(),
                                  Settings::of(c)});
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
        // The trace: the game's own frames from this state on, their steps and their rays. Right
        // before each world step (the game's velocity changes made, frozen axes included), every
        // moving body's velocities, the changes of its settings and the placements made by code
        // since the step before; a body removed during the recording keeps its last velocities.
        std::vector<eng::Ref<eng::RigidBody2D>> bodies;
        std::vector<Settings> lastSettings;
        for (auto& [copy, original] : map)
            if (original->GetType() != b2_staticBody && original->GetUserData().pointer) {
                bodies.emplace_back(reinterpret_cast<eng::RigidBody2D*>(original->GetUserData().pointer));
                lastSettings.push_back(Settings::of(original));
            }
        std::vector<eng::Physics2D::PlacementRecord> placed;
        std::vector<size_t> placedUpTo;
        std::vector<eng::Physics2D::ForceRecord> given;
        std::vector<size_t> givenUpTo;
        std::vector<std::pair<b2Vec2, float>> last(bodies.size());
        run.physics->setBeforeStep([&] {
            for (size_t i = 0; i < bodies.size(); ++i)
                if (eng::RigidBody2D* rb = bodies[i].get())
                    if (b2Body* b = rb->box2dBody()) {
                        last[i] = {b->GetLinearVelocity(), b->GetAngularVelocity()};
                        if (Settings now = Settings::of(b); !(now == lastSettings[i])) {
                            lastSettings[i] = now;
                            settings.emplace_back(moving[i], now);
                        }
                    }
            steps.push_back(last);
            settingsUpTo.push_back(settings.size());
            placedUpTo.push_back(placed.size());
            givenUpTo.push_back(given.size());
        });
        run.physics->setRayRecorder(&rays);
        run.physics->setPlacementRecorder(&placed);
        run.physics->setForceRecorder(&given);
        const eng::Ref<eng::Object> marker = run.marker;
        for (int f = 0; f < kTraceFrames && sceneKept; ++f) {
            size_t before = steps.size();
            run.runFrame();
            stepsPerFrame.push_back(static_cast<int>(steps.size() - before));
            raysUpTo.push_back(rays.size());
            // A level that loads again (the cat lost its lives) is no longer the world copied.
            sceneKept = marker.get() != nullptr && run.engine->activeSceneName() == run.scene;
        }
        run.physics->setBeforeStep({});
        run.physics->setRayRecorder(nullptr);
        run.physics->setPlacementRecorder(nullptr);
        run.physics->setForceRecorder(nullptr);
        for (size_t i = 0, step = 0; step < placedUpTo.size(); ++step) {
            for (; i < placedUpTo[step]; ++i)
                // A body made during the recording is not in the copy.
                if (auto it = copies.find(placed[i].body); it != copies.end())
                    placements.push_back({it->second, b2Vec2(placed[i].position.x, placed[i].position.y), placed[i].angle});
            placementsUpTo.push_back(placements.size());
        }
        for (size_t i = 0, step = 0; step < givenUpTo.size(); ++step) {
            for (; i < givenUpTo[step]; ++i)
                if (auto it = copies.find(given[i].body); it != copies.end()) forces.push_back({it->second, given[i]});
            forcesUpTo.push_back(forces.size());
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
        if (nextFrame == stepsPerFrame.size()) {
            nextFrame = 0, nextStep = 0;
            for (const Start& b : starts) {
                if (!(Settings::of(b.body) == b.settings)) b.settings.applyTo(b.body);
                b.body->SetTransform(b.position, b.angle);
                b.body->SetLinearVelocity(b.velocity);
                b.body->SetAngularVelocity(b.angularVelocity);
                b.body->SetAwake(true);
            }
        }
        for (int s = 0; s < stepsPerFrame[nextFrame]; ++s) {
            for (size_t i = nextStep == 0 ? 0 : placementsUpTo[nextStep - 1]; i < placementsUpTo[nextStep]; ++i) {
                const Placed& p = placements[i];
                p.body->SetTransform(p.position, p.angle);
                if (p.body->GetType() != b2_staticBody) p.body->SetAwake(true);
            }
            for (size_t i = nextStep == 0 ? 0 : settingsUpTo[nextStep - 1]; i < settingsUpTo[nextStep]; ++i)
                settings[i].second.applyTo(settings[i].first);
            for (size_t i = nextStep == 0 ? 0 : forcesUpTo[nextStep - 1]; i < forcesUpTo[nextStep]; ++i) {
                const Force& f = forces[i];
                if (f.f.torque != 0.0f) f.body->ApplyTorque(f.f.torque, true);
                else if (f.f.atPoint)
                    f.body->ApplyForce(b2Vec2(f.f.force.x, f.f.force.y), b2Vec2(f.f.point.x, f.f.point.y), true);
                else
                    f.body->ApplyForceToCenter(b2Vec2(f.f.force.x, f.f.force.y), true);
            }
            const auto& v = steps[nextStep++];
            for (size_t i = 0; i < moving.size() && i < v.size(); ++i) {
                moving[i]->SetLinearVelocity(v[i].first);
                moving[i]->SetAngularVelocity(v[i].second);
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

void measure(benchmark::State& state, LevelRun& run) {
    bool kept = true;
    for (auto _ : state)
        if (!run.measuredFrame(state)) {
            kept = false;
            break;
        }
    if (!kept || !run.ok()) {
        state.SkipWithError("the level ended or started again during the run");
        return;
    }
    state.counters["contacts"] = static_cast<double>(run.contactSum) / static_cast<double>(state.iterations());
    state.counters["realTimeX"] = benchmark::Counter(kFrame * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}

void NoDraw(benchmark::State& state, Level level) {
    LevelRun run(level.name, false, level.keys);
    if (!run.ok()) {
        state.SkipWithError("the level could not be set up");
        return;
    }
    measure(state, run);
}

// Any level played by its solution, without drawing, from its first seconds to just before
// its exit: the real time factor of every level's play.
void Solution(benchmark::State& state, std::string level) {
    LevelRun run(level, false, Keys::Solution);
    if (!run.ok() || !run.stretchToExit()) {
        state.SkipWithError("the level could not be set up, or its solution does not reach its exit");
        return;
    }
    measure(state, run);
}

void BareBox2D(benchmark::State& state, Level level) {
    LevelRun run(level.name, false, level.keys);
    if (!run.ok()) {
        state.SkipWithError("the level could not be set up");
        return;
    }
    BareLevel bare(run);
    if (!bare.ok()) {
        state.SkipWithError("the level ended or started again while its play was recorded");
        return;
    }
    long long contacts = 0;
    for (auto _ : state) {
        bare.frame();
        contacts += bare.world.GetContactCount();
    }
    state.counters["contacts"] = static_cast<double>(contacts) / static_cast<double>(state.iterations());
    state.counters["steps/frame"] =
        static_cast<double>(bare.steps.size()) / static_cast<double>(bare.stepsPerFrame.size());
    state.counters["rays/frame"] = bare.raysPerFrame();
    state.counters["forces/frame"] =
        static_cast<double>(bare.forces.size()) / static_cast<double>(bare.stepsPerFrame.size());
    state.counters["placed/frame"] =
        static_cast<double>(bare.placements.size()) / static_cast<double>(bare.stepsPerFrame.size());
    state.counters["timeScale"] = run.engine->time().timeScale();
}

void DrawnBlob(benchmark::State& state, Level level) {
    LevelRun run(level.name, true, level.keys);
    if (!run.ok()) {
        state.SkipWithError("no drawing context, or the level could not be set up");
        return;
    }
    auto* r = run.engine->module<eng::Render>();
    for (auto _ : state) {
        if (!run.measuredFrame(state)) {
            state.SkipWithError("the level ended or started again during the run");
            break;
        }
        r->finish();
    }
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const Level& level : kLevels) {
        const std::string name = level.name;
        benchmark::RegisterBenchmark(("NoDraw/" + name).c_str(), NoDraw, level)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BareBox2D/" + name).c_str(), BareBox2D, level)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("DrawnBlob/" + name).c_str(), DrawnBlob, level)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    for (const app::levels::LevelFile& l : app::levels::levelFiles())
        if (!l.solution.empty())
            benchmark::RegisterBenchmark(("Solution/" + l.name).c_str(), Solution, l.name)
                ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
