// Cameras: stacking with clear modes and culling masks, activity, viewports, screen and world points.
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

using eng::Color;

TEST_F(RenderFixture, StackedCamerasEachDrawOnlyTheirLayers) {
    const Color bg{0.2f, 0.2f, 0.2f, 1};
    // The upper camera is made first: depth, not creation, orders them.
    auto& over = camera("Over", {1, 0, 1, 1}, 1);  // its colour must never show: it clears depth only
    over.clearFlags = eng::CameraClear::DepthOnly;
    over.cullingMask = 1 << 9;
    auto& under = camera("Under", bg, 0);
    under.cullingMask = 1 << 8;

    sprite("Layer 8", "Square", {-3, 0, 0}, 2, {1, 0, 0, 1}, 0, 8);
    sprite("Layer 9", "Square", {3, 0, 0}, 2, {0, 1, 0, 1}, 0, 9);
    sprite("Layer 10", "Square", {0, 3, 0}, 2, {0, 0, 1, 1}, 0, 10);
    // On layer 8 but drawn by the upper camera's order: the upper camera must not draw it over the green.
    sprite("Layer 8 behind green", "Square", {3, 0, 0}, 1, {1, 1, 1, 1}, 100, 8);

    eng::Image img = frame();
    EXPECT_COLOR_NEAR(at(img, under, {-3, 0, 0}), Color(1, 0, 0, 1), 0.01f);
    EXPECT_COLOR_NEAR(at(img, under, {3, 0.8f, 0}), Color(0, 1, 0, 1), 0.01f);
    EXPECT_COLOR_NEAR(at(img, under, {3, 0, 0}), Color(0, 1, 0, 1), 0.01f);  // upper camera's green over layer 8's white
    EXPECT_COLOR_NEAR(at(img, under, {0, 3, 0}), bg, 0.01f);                 // layer 10: neither camera
    EXPECT_COLOR_NEAR(at(img, under, {0, -3, 0}), bg, 0.01f);                // depth-only keeps what is below
}

TEST_F(RenderFixture, CamerasDrawInDepthOrderAndOnlyWhileActive) {
    auto& high = camera("High", {0, 0, 1, 1}, 5);
    auto& low = camera("Low", {1, 0, 0, 1}, -5);
    (void)low;
    eng::Image img = frame();
    EXPECT_COLOR_NEAR(at(img, high, {0, 0, 0}), Color(0, 0, 1, 1), 0.01f);  // the higher depth draws last
    EXPECT_EQ(render().mainCamera(), &high);

    high.object().setActive(false);
    img = frame();
    EXPECT_COLOR_NEAR(at(img, high, {0, 0, 0}), Color(1, 0, 0, 1), 0.01f);
    EXPECT_EQ(render().mainCamera(), &low);

    low.setEnabled(false);
    img = frame();
    EXPECT_COLOR_NEAR(img.pixel(10, 10), Color(0, 0, 0, 1), 0.01f);  // no camera: black
    EXPECT_EQ(render().mainCamera(), nullptr);

    engine().destroy(high.object());
    engine().runFrame();
    low.setEnabled(true);
    EXPECT_EQ(render().activeCameras().size(), 1u);
}

TEST_F(RenderFixture, ViewportLimitsClearAndDrawingToItsPart) {
    auto& full = camera("Full", {0, 0, 0, 1}, 0);
    auto& right = camera("Right half", {0, 0, 1, 1}, 1);
    right.viewport = {0.5f, 0, 0.5f, 1};
    right.cullingMask = 0;
    (void)full;
    eng::Image img = frame();
    EXPECT_COLOR_NEAR(img.pixel(40, 90), Color(0, 0, 0, 1), 0.01f);
    EXPECT_COLOR_NEAR(img.pixel(280, 90), Color(0, 0, 1, 1), 0.01f);
    EXPECT_FLOAT_EQ(right.pixelRect().x, 160);
    EXPECT_FLOAT_EQ(right.aspect(), 160.0f / 180.0f);
}

TEST_F(RenderFixture, ScreenAndWorldPointsRoundTripForBothProjections) {
    auto& cam = camera();
    cam.transform().setPosition({1, 2, -10});
    struct Case {
        eng::Projection projection;
        eng::Vec3 world;
    } cases[] = {
        {eng::Projection::Orthographic, {1, 2, 0}},
        {eng::Projection::Orthographic, {-3.5f, 4, 0}},
        {eng::Projection::Perspective, {1, 2, 0}},
        {eng::Projection::Perspective, {4, -1, 3}},
    };
    for (const Case& c : cases) {
        cam.projection = c.projection;
        eng::Vec3 s = cam.worldToScreenPoint(c.world);
        eng::Vec3 back = cam.screenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-3f);
        EXPECT_NEAR(back.y, c.world.y, 1e-3f);
        EXPECT_NEAR(back.z, c.world.z, 1e-3f);
    }
    // The camera's own position is the centre of the screen, at its distance in front.
    cam.projection = eng::Projection::Orthographic;
    eng::Vec3 centre = cam.worldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(centre.x, 160, 1e-3f);
    EXPECT_NEAR(centre.y, 90, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    // Orthographic size 5: 5 units up is the top edge.
    EXPECT_NEAR(cam.worldToScreenPoint({1, 7, 0}).y, 180, 1e-3f);
}

TEST_F(RenderFixture, PerspectiveCameraShrinksFartherSprites) {
    auto& cam = camera();
    cam.projection = eng::Projection::Perspective;
    cam.fieldOfView = 60;
    sprite("Near", "Square", {-2, 0, 0}, 1, {1, 0, 0, 1});
    sprite("Far", "Square", {2, 0, 10}, 1, {0, 1, 0, 1});
    eng::Image img = frame();
    auto width = [&](Color c, int row) {
        int n = 0;
        for (int x = 0; x < img.width; ++x) n += maxDiff(img.pixel(x, row), c) < 0.02f;
        return n;
    };
    int nearW = width({1, 0, 0, 1}, 90), farW = width({0, 1, 0, 1}, 90);
    EXPECT_GT(nearW, 0);
    EXPECT_NEAR(static_cast<float>(farW) / nearW, 0.5f, 0.1f);  // twice as far, half as wide
}

}  // namespace
}  // namespace render_test
