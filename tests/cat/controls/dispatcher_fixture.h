// A level for dispatcher tests: the game's engine (every layer, headless) with its stored settings
// in a temporary folder, a scene built from the real level HUD and cat templates, scripted input,
// and helpers to reach the dispatcher, the bodies and the HUD objects.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/setup.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/physics/rigidbody2d.h"
#include "game/cat/body/player_jump.h"
#include "game/cat/body/player_liquid_control.h"
#include "game/cat/controls/universal_controls.h"
#include "tests/support/game_engine.h"
#include "tests/support/harness.h"

namespace dispatcher_test {

struct SceneOptions {
    bool cat = true;     // the cat (nine bodies) on a floor
    bool floor = true;
    std::function<void(eng::Engine&)> extra = nullptr;  // more objects, made with the scene's own
};

class Level {
public:
    explicit Level(const std::string& platformId = "linux") {
        std::string error;
        engine_ = testing_support::gameEngineIn(dir, platformId, error);
        if (!engine_) ADD_FAILURE() << error;
        // The menu the exit leads to: an empty scene.
        engine_->registerSceneData("Main Menu", eng::Json::parse(R"({"objects": []})"));
    }

    eng::Engine& e() { return *engine_; }
    eng::Input& input() { return *engine_->module<eng::Input>(); }
    eng::Settings& settings() { return engine_->module<eng::Platform>()->settings(); }

    // Registers the scene `name` and makes it the active scene; the dispatcher starts in the first frame.
    void load(const std::string& name, SceneOptions options = {}) {
        eng::Json objects = eng::Json::array();
        objects.push_back({{"template", "Level HUD"}, {"name", "Canvas"}});
        objects.push_back({{"template", "EventSystem"}, {"name", "EventSystem"}});
        if (options.cat) objects.push_back({{"template", "Cat"}, {"name", "Cat"}});
        if (options.cat && options.floor)
            objects.push_back(eng::Json::parse(R"({"name": "Floor", "tag": "Floor", "static": true,
                "position": [0, -1, 0], "scale": [40, 1, 1], "components": [{"type": "BoxCollider2D", "size": [1, 1]}]})"));
        eng::Json data = {{"objects", objects}};
        auto extra = options.extra;
        engine_->registerScene(name, [data, name, extra](eng::Engine& e) {
            e.buildFromData(data, "scene " + name);
            if (extra) extra(e);
        });
        ASSERT_TRUE(engine_->loadSceneNow(name));
    }

    // One frame with this frame's scripted input.
    void frame(eng::InputFrame f = {}) {
        input().script().push(std::move(f));
        engine_->runFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    game::UniversalControls& controls() {
        eng::Object* canvas = engine_->find("Canvas");
        game::UniversalControls* c = canvas ? canvas->getComponent<game::UniversalControls>() : nullptr;
        if (!c) throw std::runtime_error("no dispatcher on \"Canvas\"");
        return *c;
    }
    eng::Object* find(const char* name) { return engine_->find(name); }
    eng::Object& body(int i) { return *engine_->find("Liquid " + std::to_string(i)); }
    game::PlayerLiquidControl& plc(int i) { return *body(i).getComponent<game::PlayerLiquidControl>(); }
    game::PlayerJump& jump(int i) { return *body(i).getComponent<game::PlayerJump>(); }
    eng::RigidBody2D& rb(int i) { return *body(i).getComponent<eng::RigidBody2D>(); }

    // Every body's flag, or -1 when the nine disagree.
    int allOf(bool game::PlayerLiquidControl::*flag) {
        bool first = plc(0).*flag;
        for (int i = 1; i < 9; ++i)
            if (plc(i).*flag != first) return -1;
        return first ? 1 : 0;
    }

    testing_support::TempDir dir;

private:
    std::unique_ptr<eng::Engine> engine_;
};

// The dispatcher's class-wide state outlives scenes by design; the test support library puts it
// back to its declared values around every test.
class DispatcherTest : public ::testing::Test {};

}  // namespace dispatcher_test
