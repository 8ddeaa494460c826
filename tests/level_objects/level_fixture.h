// Small level-object scenes built in code: an engine stepped one physics step per 0.02 s frame,
// with the objects the level objects look up ("Canvas" with the input dispatcher, optionally
// "TrophieManager"), plain tagged boxes, dynamic bodies and a walking enemy compound.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <memory>
#include <stdexcept>

#include "app/setup.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/platform.h"
#include "engine/render/sprite_renderer.h"
#include "game/cat/controls/universal_controls.h"
#include "game/level_objects/enemies/enemy.h"
#include "tests/support/game_engine.h"
#include "tests/support/harness.h"

namespace level_test {

using eng::Vec2;
using eng::Vec3;

inline constexpr double kStep = 0.02;

// The parts of a walking enemy built by LevelTest::enemy.
struct EnemyParts {
    eng::Object* root = nullptr;
    game::Enemy* enemy = nullptr;
    eng::RigidBody2D* rb = nullptr;
    eng::Object* weakPoint = nullptr;
    eng::Object* sensor = nullptr;
};

struct EnemyOptions {
    bool sideColliders = true;   // "Enemy Left Collider" and "Enemy Right Collider"
    bool weakPoint = true;
    bool sensor = true;
    bool sensorBasic = true;
    std::string deathParticles = "Death Puff";
    float mass = 1.0f;
};

class LevelTest : public ::testing::Test {
public:
    explicit LevelTest(double frame = kStep, std::string scene = "Objects Test");

    testing_support::TempDir dir;  // the platform's settings and data folders
    eng::Engine engine;
    eng::Physics2D& physics;
    eng::Platform& platform;

    eng::Object& make(const std::string& name, Vec2 at, eng::Object* parent = nullptr);
    // A static box (static mark set), with its centre and full size.
    eng::Object& box(const std::string& name, const std::string& tag, Vec2 center, Vec2 size, bool trigger = false);
    // A dynamic box body.
    eng::RigidBody2D& body(const std::string& name, const std::string& tag, Vec2 center, Vec2 size, float mass = 1.0f);
    // A 0.5 x 0.5 walking enemy standing at `at`, with a weak point on top and a sensor in front.
    EnemyParts enemy(Vec2 at, EnemyOptions options = {});
    // "Canvas" with the input dispatcher, its own routine off (only its record and jump lock run).
    game::UniversalControls& canvas();
    // A collision record as the physics layer would hand it for a contact with `other`.
    static eng::Collision contactWith(eng::Object& other);

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.runFrame(frame_);
    }

private:
    double frame_;
};

// A test room scene played through the whole game set-up (the executable's engine, headless, at
// 60 frames a second) in folders of its own.
class SceneRoom : public ::testing::Test {
public:
    SceneRoom() {
        eng::RunOptions o = testing_support::optionsIn(dir);
        o.frameTime = 1.0 / 60.0;
        std::string error;
        engine = app::makeEngine(o, error);
        if (!engine) throw std::runtime_error(error);
    }
    void frame(eng::InputFrame f = {}) {
        engine->module<eng::Input>()->script().push(std::move(f));
        engine->runFrame();
    }
    template <class T>
    size_t count() const {
        return engine->findComponents<T>().size();
    }

    testing_support::TempDir dir;
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace level_test
