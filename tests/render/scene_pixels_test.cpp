// The drawing test scene, rendered headless and checked on the pixels of its saved PNG.
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

using eng::Color;

class ScenePixels : public RenderFixture {
protected:
    void SetUp() override { start(1280, 720); }
};

TEST_F(ScenePixels, SpritesMeshAndTextLandWhereTheSceneSaysInTheSavedPng) {
    ASSERT_TRUE(engine().loadSceneNow("RenderTest"));
    engine().runFrames(2);
    testing_support::TempDir dir;
    std::string path = dir.str() + "/frame.png";
    ASSERT_TRUE(render().saveScreenshot(path));
    eng::Image png;
    std::string why;
    ASSERT_TRUE(eng::Image::load(path, png, why)) << why;
    ASSERT_EQ(png.width, 1280);
    ASSERT_EQ(png.height, 720);
    auto* cam = engine().findComponent<eng::Camera>();
    ASSERT_NE(cam, nullptr);

    const Color bg{0.1f, 0.1f, 0.15f, 1}, red{0.9f, 0.2f, 0.1f, 1}, blue{0.1f, 0.3f, 0.9f, 1};
    const float tol = 2.5f / 255.0f;
    struct Probe {
        const char* what;
        eng::Vec3 world;
        Color expected;
    } probes[] = {
        {"background", {0, 3.5f, 0}, bg},
        {"back square alone", {-5, 3, 0}, red},
        // The back square is listed after the front one: only the sorting order puts blue on top.
        {"squares overlapping", {-3.5f, 1.5f, 0}, blue},
        {"front square alone", {-2, 0, 0}, blue},
        {"mesh corner with red", {1.1f, -1.9f, 0}, {1, 0, 0, 1}},
        {"mesh corner with green", {4.9f, -1.9f, 0}, {0, 1, 0, 1}},
        {"mesh corner with blue", {4.9f, 1.9f, 0}, {0, 0, 1, 1}},
        {"mesh corner with yellow", {1.1f, 1.9f, 0}, {1, 1, 0, 1}},
        {"mesh centre (blue and red mixed)", {3, 0, 0}, {0.5f, 0, 0.5f, 1}},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        // Corners sit a few pixels inside; interpolation over those pixels is small.
        EXPECT_COLOR_NEAR(at(png, *cam, p.world), p.expected, p.world.x > 1 ? 0.06f : tol);
    }

    // The text: white glyph pixels inside its box, none of them outside it.
    eng::Vec3 lo = cam->worldToScreenPoint({-4, -4.55f, 0}), hi = cam->worldToScreenPoint({4, -3.05f, 0});
    int inside = 0, outsideBright = 0;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) {
            Color c = png.pixel(x, y);
            bool bright = c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
            float sy = static_cast<float>(png.height - 1 - y);
            bool inBox = x >= lo.x && x <= hi.x && sy >= lo.y && sy <= hi.y;
            if (bright && inBox) ++inside;
            if (bright && !inBox) ++outsideBright;
        }
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outsideBright, 0);
}

// The sorting keys, in the order they decide: layer, then order, then distance, then creation.
TEST_F(ScenePixels, SortingLayerOrderDistanceAndCreationDecideWhatIsOnTop) {
    struct Case {
        const char* what;
        int layerA, orderA;
        float zA;
        int layerB, orderB;
        float zB;
        bool aOnTop;
    } cases[] = {
        {"higher order wins", 0, 5, 0, 0, 1, 0, true},
        {"lower order loses", 0, -1, 0, 0, 1, 0, false},
        {"sorting layer beats order", 1, -10, 0, 0, 10, 0, true},
        {"nearer wins at equal order", 0, 0, -1, 0, 0, 1, true},
        {"farther loses at equal order", 0, 0, 2, 0, 0, 1, false},
        {"later creation wins when all else is equal", 0, 0, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(320, 180);
        auto& cam = camera();
        auto& a = sprite("A", "Square", {0, 0, c.zA}, 2, {1, 0, 0, 1}, c.orderA);
        auto& b = sprite("B", "Square", {0, 0, c.zB}, 2, {0, 0, 1, 1}, c.orderB);
        a.sortingLayer = c.layerA;
        b.sortingLayer = c.layerB;
        eng::Image img = frame();
        EXPECT_COLOR_NEAR(at(img, cam, {0, 0, 0}), c.aOnTop ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1), 0.01f);
    }
}

}  // namespace
}  // namespace render_test
