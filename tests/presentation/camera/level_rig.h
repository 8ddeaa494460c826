// A headless game engine with a level built in code: "Main Camera" with the level's camera
// behaviours, the cat's lead body as a plain object, optionally the blob camera, stored settings
// set by the test, and the window size as a test seam.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/setup.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/game_engine.h"
#include "tests/support/harness.h"

namespace camera_test {

struct LevelRig {
    testing_support::TempDir dir;
    std::unique_ptr<eng::Engine> engine;

    explicit LevelRig(int width = 320, int height = 180, std::string platform = "linux") {
        eng::RunOptions o = testing_support::optionsIn(dir, platform);
        o.frameTime = 0.02;  // one physics step a frame
        std::string error;
        engine = app::makeEngine(o, error);
        if (!engine) throw std::runtime_error(error);
        render().setResolution(width, height);
        engine->runFrame();  // the drawing size takes effect with a drawn frame
    }

    eng::Engine& e() { return *engine; }
    eng::Render& render() { return *engine->module<eng::Render>(); }
    eng::Audio& audio() { return *engine->module<eng::Audio>(); }
    eng::Settings& settings() { return engine->module<eng::Platform>()->settings(); }
    void set(std::string_view key, int v) { settings().setInt(key, v); }

    // Loads a scene of that name built by `build`.
    void load(const std::string& scene, std::function<void(eng::Engine&)> build) {
        engine->registerScene(scene, std::move(build));
        if (!engine->loadSceneNow(scene)) throw std::runtime_error("scene " + scene + " did not load");
    }
    void frames(int n) { engine->runFrames(n); }
    eng::Object* find(std::string_view name) { return engine->find(name); }
};

// "Main Camera": orthographic at z -10, drawing every layer but the cat's.
inline eng::Camera& addMainCamera(eng::Engine& e, eng::Vec3 pos = {0, 0, -10}) {
    eng::Object& o = e.createObject("Main Camera");
    o.transform().setPosition(pos);
    auto& c = o.addComponent<eng::Camera>();
    c.projection = eng::Projection::Orthographic;
    c.orthographicSize = 5;
    c.cullingMask = ~(1 << 8);
    c.backgroundColor = {0.2f, 0.2f, 0.3f, 1};
    return c;
}

// "Metaball Camera": draws the cat's layer only, under the level camera, with the level's view.
inline eng::Camera& addBlobCamera(eng::Engine& e, eng::Color bg = {0.1f, 0.4f, 0.2f, 0}) {
    eng::Object& o = e.createObject("Metaball Camera");
    auto& c = o.addComponent<eng::Camera>();
    c.viewOf = "Main Camera";
    c.depth = -1;
    c.cullingMask = 1 << 8;
    c.backgroundColor = bg;
    return c;
}

inline eng::Object& addTarget(eng::Engine& e, std::string_view name, eng::Vec3 pos) {
    eng::Object& o = e.createObject(std::string(name));
    o.transform().setPosition(pos);
    return o;
}

}  // namespace camera_test
