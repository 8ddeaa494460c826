// The real "Game" scene without drawing, frame by frame at 60 fps with the cat running, melting
// and jumping under scripted keys; next to it the bare Box2D work of the same frames: the world
// step whenever one is due (0.02 s steps) and the cat's 27 sensing rays, on a copy of the scene's
// Box2D world whose dynamic bodies get, before every step, the velocities the game gave them.
#include <benchmark/benchmark.h>

#include "bench/box2d_copy.h"
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/setup.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/world_internal.h"
#include "game/cat/body/player_collision_control.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kSettleFrames = 120;
// 3600 frames are 7.5 key cycles of 480, so the trace ends in the middle of a cycle. At 0.02 s a
// step, the 60 seconds hold about 3000 physics steps.
constexpr int kTraceFrames = 3600;  // one minute of play, replayed in a loop by the bare side

// A scripted minute: the keys change on fixed frames of a 480-frame cycle.
void scriptedKeys(eng::Input& in, long long frame) {
    // Each key pressed in a cycle is also released in it, the last at 470, so the next cycle
    // starts with none held. For example, frame 540 gives 540 % 480 = 60 and presses Space, which
    // stays down for 15 frames.
    switch (frame % 480) {
        case 0: in.pressKey(eng::Key::RightArrow); break;
        case 60: in.pressKey(eng::Key::Space); break;
        case 75: in.releaseKey(eng::Key::Space); break;
        case 150: in.pressKey(eng::Key::DownArrow); break;
        case 230: in.releaseKey(eng::Key::DownArrow); break;
        case 240: in.releaseKey(eng::Key::RightArrow), in.pressKey(eng::Key::LeftArrow); break;
        case 300: in.pressKey(eng::Key::Space); break;
        case 320: in.releaseKey(eng::Key::Space); break;
        case 470: in.releaseKey(eng::Key::LeftArrow); break;
        default: break;
    }
}

struct GameRun {
    std::unique_ptr<eng::Engine> engine;
    eng::Input* input = nullptr;
    eng::Physics2D* physics = nullptr;
    long long frame = 0;

    // When the engine cannot be made, input and physics stay null and ok() turns false. Callers
    // must check ok() before runFrame, which uses input directly.
    GameRun() {
        eng::RunOptions o;
        o.headless = true;
        o.noDraw = true;
        o.configDir = "/tmp/game-scene-bench/config";
        o.dataDir = "/tmp/game-scene-bench/data";
        std::string error;
        engine = app::makeEngine(o, error);
        if (!engine) return;
        app::createPersistentObjects(*engine);
        engine->loadSceneNow("Game");
        input = engine->module<eng::Input>();
        physics = engine->module<eng::Physics2D>();
        // The settling frames go to the engine directly, not through runFrame below, so no keys
        // are pressed and the frame counter is still 0 when the scripted play begins.
        for (int i = 0; i < kSettleFrames; ++i) engine->runFrame(kFrame);
    }
    bool ok() const { return engine && input && physics; }
    void runFrame() {
        // The keys change before the engine's frame, so that same frame can read them.
        scriptedKeys(*input, frame++);
        engine->runFrame(kFrame);
    }
};

// Records, right before each physics step, every dynamic body's velocities: the last behaviour
// created runs its step hook last, after the game's own.
class StepRecorder final : public eng::Behaviour {
public:
    std::vector<b2Body*> bodies;
    // Not owned: this points at the BareGame's list and must be set before the first physics step
    // runs the hook.
    std::vector<std::vector<std::pair<b2Vec2, float>>>* steps = nullptr;
    void onStep() override {
        // Entry i belongs to bodies[i]. The replay depends on this order, because no body is named
        // in the record.
        std::vector<std::pair<b2Vec2, float>> v;
        v.reserve(bodies.size());
        for (b2Body* b : bodies) v.emplace_back(b->GetLinearVelocity(), b->GetAngularVelocity());
        steps->push_back(std::move(v));
    }
};

// The bare side: a copy of the world, the recorded steps and the cat's rays.
struct BareGame {
    struct Body {
        b2Body* copy;
        b2Body* original;
    };
    b2World world{b2Vec2(0.0f, -9.81f)};
    std::vector<b2Body*> dynamic;                   // in the order the recorder saw them
    std::array<b2Body*, 9> cat{};                   // the cat's nine bodies in the copy
    uint32_t rayMask = 0xFFFFFFFFu;
    std::vector<std::vector<std::pair<b2Vec2, float>>> steps;
    // The entries add up to steps.size(). At 60 fps with 0.02 s steps there are about five steps
    // to six frames, so a frame usually holds one and now and then none.
    std::vector<int> stepsPerFrame;                 // how many steps each recorded frame ran
    size_t nextStep = 0, nextFrame = 0;
    double time = 0.0, stepTime = 0.0;
    float stepLength = 0.02f;

    // Fixture user data: the collider's layer, so that contacts and rays filter as the game's do.
    static uintptr_t layerOf(b2Fixture* f) {
        // In the game's world the user data is a Collider pointer, while the copied fixtures store
        // the layer number itself. Call this on the game's fixtures only; one without a collider
        // counts as layer 0.
        auto* c = reinterpret_cast<const eng::Collider*>(f->GetUserData().pointer);
        return c ? static_cast<uintptr_t>(c->layer()) : 0u;
    }
    struct LayerFilter : b2ContactFilter {
        uint32_t masks[32];
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
            // The user data is already a layer number here, used as row and as bit: for layers 3
            // and 8 it tests bit 8 of masks[3]. Overriding this method replaces Box2D's own
            // category and mask test, so the filter data copied to the fixtures does not decide
            // contacts.
            return (masks[a->GetUserData().pointer] >> b->GetUserData().pointer) & 1u;
        }
    } filter;

    explicit BareGame(GameRun& run) {
        b2World& src = run.physics->world().world;
        world.SetGravity(src.GetGravity());
        for (int l = 0; l < 32; ++l) filter.masks[l] = run.physics->layerCollisionMask(l);
        world.SetContactFilter(&filter);
        stepLength = run.engine->time().fixedDeltaTime();
        // Bodies in creation order (Box2D lists the newest first), fixtures likewise.
        std::vector<b2Body*> order;
        for (b2Body* b = src.GetBodyList(); b; b = b->GetNext()) order.push_back(b);
        std::reverse(order.begin(), order.end());
        std::vector<Body> map;
        for (b2Body* s : order) {
            b2Body* c = bench::copyBody(world, s, [&](b2Fixture* f) { return layerOf(f); });
            if (s->GetType() == b2_dynamicBody) dynamic.push_back(c);
            map.push_back({c, s});
        }
        auto copyOf = [&](b2Body* s) {
            for (const Body& b : map)
                if (b.original == s) return b.copy;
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
        for (int i = 0; i < 9; ++i) {
            eng::Object* o = run.engine->find("Liquid " + std::to_string(i));
            auto* rb = o ? o->getComponent<eng::RigidBody2D>() : nullptr;
            cat[i] = rb ? copyOf(rb->box2dBody()) : nullptr;
            if (auto* pcc = o ? o->getComponent<game::PlayerCollisionControl>() : nullptr)
                rayMask = static_cast<uint32_t>(pcc->checkRayMask);
        }
        // The trace: the game's own frames from this state on.
        eng::Object& holder = run.engine->createObject("Step Recorder");
        auto& rec = holder.addComponent<StepRecorder>();
        for (const Body& b : map)
            if (b.original->GetType() == b2_dynamicBody) rec.bodies.push_back(b.original);
        rec.steps = &steps;
        for (int f = 0; f < kTraceFrames; ++f) {
            size_t before = steps.size();
            run.runFrame();
            stepsPerFrame.push_back(static_cast<int>(steps.size() - before));
        }
        run.engine->destroy(holder);
        run.engine->runFrame(kFrame);
    }
    bool ok() const {
        for (b2Body* b : cat)
            if (!b) return false;
        return !steps.empty();
    }

    // Finds whether a ray meets a fixture on a layer in the mask. Returning -1 makes Box2D ignore
    // a fixture and go on; returning the fraction cuts the ray there, so only nearer fixtures can
    // still be reported.
    struct Closest : b2RayCastCallback {
        uint32_t mask = 0;
        bool hit = false;
        float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
            if (!((mask >> f->GetUserData().pointer) & 1u)) return -1.0f;
            hit = true;
            return fraction;
        }
    };
    int hits = 0;

    void frame() {
        // Both indexes go back together, or the steps would no longer match their frames. The
        // bodies are not put back: they go on from where the last pass left them, with the
        // recorded velocities imposed again.
        if (nextFrame == stepsPerFrame.size()) nextFrame = 0, nextStep = 0;
        // A frame with no recorded step skips straight to the rays, as rays are cast in every
        // frame.
        for (int s = 0; s < stepsPerFrame[nextFrame]; ++s) {
            const auto& v = steps[nextStep++];
            for (size_t i = 0; i < dynamic.size() && i < v.size(); ++i) {
                // The recorded velocities replace what the copy's last step left behind, standing
                // in for the game code that is not run here. A velocity other than zero also wakes
                // a sleeping body.
                dynamic[i]->SetLinearVelocity(v[i].first);
                dynamic[i]->SetAngularVelocity(v[i].second);
            }
            // 8 velocity and 3 position iterations for the solver.
            world.Step(stepLength, 8, 3);
        }
        ++nextFrame;
        for (b2Body* b : cat) {
            const b2Vec2 o = b->GetPosition();
            // One ray down, one left and one right from the body's origin: 9 bodies times 3 rays
            // make the 27.
            for (b2Vec2 end : {o + b2Vec2(0.0f, -game::PlayerCollisionControl::kDownRay),
                               o + b2Vec2(-game::PlayerCollisionControl::kSideRay, 0.0f),
                               o + b2Vec2(game::PlayerCollisionControl::kSideRay, 0.0f)}) {
                Closest c;
                c.mask = rayMask;
                world.RayCast(&c, o, end);
                hits += c.hit;
            }
        }
    }
};

void BM_GameSceneFrame_NoDraw(benchmark::State& state) {
    GameRun run;
    if (!run.ok()) {
        state.SkipWithError("the Game scene could not be set up");
        return;
    }
    for (auto _ : state) run.runFrame();
    // Read after the loop, so it is the contact count of the last frame played and not an average.
    state.counters["contacts"] = run.physics->world().world.GetContactCount();
    // Seconds of game time played per second of measured time. At 1 ms a frame, 1000 frames a
    // second times 1/60 s gives about 16.7.
    state.counters["realTimeX"] = benchmark::Counter(kFrame * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GameSceneFrame_NoDraw)->Unit(benchmark::kMicrosecond);

void BM_GameSceneFrame_BareBox2D(benchmark::State& state) {
    GameRun run;
    if (!run.ok()) {
        state.SkipWithError("the Game scene could not be set up");
        return;
    }
    // The whole trace is recorded here, before the timed loop, so the game's own frames are not
    // part of the result.
    BareGame bare(run);
    if (!bare.ok()) {
        state.SkipWithError("the cat's bodies were not found in the world");
        return;
    }
    for (auto _ : state) bare.frame();
    state.counters["contacts"] = bare.world.GetContactCount();
    // The mean over the trace: about 3000 steps in 3600 frames gives 0.83.
    state.counters["steps/frame"] =
        static_cast<double>(bare.steps.size()) / static_cast<double>(bare.stepsPerFrame.size());
}
BENCHMARK(BM_GameSceneFrame_BareBox2D)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
