// A headless engine with drawing, 2D physics and stored settings, for lights among obstacles.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/setup.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics3d.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "game/lights/light2d.h"
#include "tests/support/harness.h"

namespace lights_test {

using eng::Vec2;
using eng::Vec3;
using game::Light2D;

class LightsTest : public ::testing::Test {
protected:
    explicit LightsTest(int width = 320, int height = 180) {
        app::registerAllTypes();
        // Light2D keeps static state that outlives an engine, so it is reset before the new one
        // exists.
        Light2D::resetClassWide();
        engine = std::make_unique<eng::Engine>(testing_support::testConfig());
        std::string error;
        // Config and data go under the test's own temporary directory, so a setting stored by one
        // test is not found by the next.
        platform = &engine->addModule<eng::Platform>(
            *engine, eng::PlatformOptions{*eng::parsePlatformId("linux", error), dir.str() + "/config", dir.str() + "/data"});
        eng::RenderOptions o;
        o.headless = true;
        o.display.width = width;
        o.display.height = height;
        o.assetsDir = engine->config().assetsDir;
        render = &engine->addModule<eng::Render>(*engine, o);
        physics = &eng::Physics2D::of(*engine);
    }

    // An orthographic camera at z = -10 showing 20 units of height around the origin.
    eng::Camera& camera() {
        eng::Object& o = engine->createObject("Camera");
        o.transform().setPosition({0, 0, -10});
        auto& c = o.addComponent<eng::Camera>();
        c.projection = eng::Projection::Orthographic;
        // Half the visible height. At 320 by 180 pixels that makes 9 pixels per unit and a view
        // about 35.6 units wide.
        c.orthographicSize = 10;
        c.backgroundColor = {0, 0, 0, 1};
        return c;
    }

    Light2D& light(const std::string& name, Vec3 at, float radius = 5.0f,
                   game::LightDetailSetting detail = game::LightDetailSetting::Rays_300) {
        eng::Object& o = engine->createObject(name);
        o.transform().setPosition(at);
        Light2D& l = o.addComponent<Light2D>();
        // The fields are written directly, past the setters, so nothing is clamped here and no
        // flag is raised; this counts on the light not having been built yet.
        l.lightRadius = radius;
        l.lightDetail = detail;
        return l;
    }

    // A static box collider of full size `size` centred at `at`.
    eng::Object& box(const std::string& name, Vec2 at, Vec2 size, float angle = 0.0f) {
        eng::Object& o = engine->createObject(name);
        o.transform().setPosition({at.x, at.y, 0});
        o.transform().setEulerAngles({0, 0, angle});
        auto& b = o.addComponent<eng::BoxCollider2D>();
        b.setSize(size);
        return o;
    }

    // Unlike box, it takes a full position, so the collider can be put at the depth of a light
    // that is not at z = 0.
    eng::Object& box3D(const std::string& name, Vec3 at, Vec3 size) {
        eng::Object& o = engine->createObject(name);
        o.transform().setPosition(at);
        auto& b = o.addComponent<eng::BoxCollider>();
        b.size = size;
        return o;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->runFrame();
    }

    // Declared before engine and so destroyed after it: the directory still exists while the
    // engine shuts down. The three raw pointers below are borrowed from the engine and must not be
    // used once it is gone.
    testing_support::TempDir dir;
    std::unique_ptr<eng::Engine> engine;
    eng::Platform* platform = nullptr;
    eng::Render* render = nullptr;
    eng::Physics2D* physics = nullptr;
};

// Compares each axis on its own, with a difference of exactly eps still accepted; a NaN in any
// component makes it false.
inline bool near(Vec3 a, Vec3 b, float eps = 1e-4f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

}  // namespace lights_test
