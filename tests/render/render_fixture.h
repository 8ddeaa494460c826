// A headless engine with only the drawing layer, and pixel helpers for its frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/setup.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/harness.h"

namespace render_test {

// Builds an engine with a headless render module and gives tests short ways to place a camera and
// sprites, run a frame and read its pixels. start() has to come first, because building and
// drawing the scene go through engine_ and render_. The objects belong to the engine, so the
// references that camera() and sprite() return are good only until start() is called again.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override { start(320, 180); }

    // May be called again within one test: the new engine replaces the old one and render_ is
    // pointed at the new module.
    void start(int w, int h) {
        app::registerAllTypes();
        engine_ = std::make_unique<eng::Engine>(testing_support::testConfig());
        eng::RenderOptions o;
        o.headless = true;
        o.display.width = w;
        o.display.height = h;
        o.assetsDir = engine_->config().assetsDir;
        render_ = &engine_->addModule<eng::Render>(*engine_, o);
        // ASSERT_TRUE returns from the function it stands in, so start() must stay void.
        ASSERT_TRUE(render_->ready()) << render_->error();
    }

    eng::Engine& engine() { return *engine_; }
    eng::Render& render() { return *render_; }

    // An orthographic camera at z = -10 showing 10 units of height.
    eng::Camera& camera(const std::string& name = "Camera", eng::Color bg = {0, 0, 0, 1}, float depth = 0) {
        eng::Object& o = engine_->createObject(name);
        o.transform().setPosition({0, 0, -10});
        auto& c = o.addComponent<eng::Camera>();
        c.projection = eng::Projection::Orthographic;
        c.orthographicSize = 5;
        c.backgroundColor = bg;
        c.depth = depth;
        return c;
    }

    // The layer argument is the object's layer, not the renderer's sortingLayer, which a test sets
    // on the returned renderer.
    eng::SpriteRenderer& sprite(const std::string& name, const std::string& shape, eng::Vec3 pos, float scale,
                                eng::Color color, int order = 0, int layer = 0) {
        eng::Object& o = engine_->createObject(name);
        o.setLayer(layer);
        o.transform().setPosition(pos);
        o.transform().setLocalScale({scale, scale, 1});
        auto& s = o.addComponent<eng::SpriteRenderer>();
        s.sprite = render_->sprite(shape);
        s.color = color;
        s.sortingOrder = order;
        return s;
    }

    eng::Image frame() {
        engine_->runFrame();
        return render_->readPixels();
    }

    // The pixel under a world point, as seen by `cam`.
    static eng::Color at(const eng::Image& img, const eng::Camera& cam, eng::Vec3 world) {
        eng::Vec3 s = cam.worldToScreenPoint(world);
        // Screen y grows upwards and image rows grow downwards, hence the flip: in a picture 180
        // high, screen y 104.4 is read from row 180 - 1 - 104 = 75.
        return img.pixel(static_cast<int>(s.x), img.height - 1 - static_cast<int>(s.y));
    }

    std::unique_ptr<eng::Engine> engine_;
    eng::Render* render_ = nullptr;
};

// Alpha is left out, so colours that differ in alpha alone count as equal.
inline float maxDiff(eng::Color a, eng::Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

inline std::string str(eng::Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// The message evaluates both arguments again when the check fails, so they should have no side
// effects.
#define EXPECT_COLOR_NEAR(actual, expected, tol) \
    EXPECT_LE(::render_test::maxDiff((actual), (expected)), (tol)) \
        << "got " << ::render_test::str(actual) << ", expected " << ::render_test::str(expected)

// A plain mean without luminance weights: pure red gives 0.33.
inline float brightness(eng::Color c) { return (c.r + c.g + c.b) / 3.0f; }

}  // namespace render_test
