// Display settings at run time and screenshots, headless.
#include <cstdlib>

#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

TEST_F(RenderFixture, ResolutionChangesTheNextFrameAndBadSizesAreIgnored) {
    auto& cam = camera("Camera", {0, 1, 0, 1});
    EXPECT_EQ(frame().width, 320);
    render().setResolution(200, 100);
    eng::Image img = frame();
    EXPECT_EQ(img.width, 200);
    EXPECT_EQ(img.height, 100);
    EXPECT_EQ(cam.screenWidth(), 200);
    // The camera follows the new size without being touched: 200 / 100 = 2.
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
    // The last pixel of the new size, so the clear has to cover the whole resized picture.
    EXPECT_COLOR_NEAR(img.pixel(199, 99), eng::Color(0, 1, 0, 1), 0.01f);

    testing_support::LogCapture log;
    // One size is zero, the other far too large. Each call warns once and leaves the last good
    // size, 200 by 100, in force.
    render().setResolution(0, 100);
    render().setResolution(100000, 100);
    EXPECT_EQ(log.count(eng::LogKind::Warning), 2u);
    EXPECT_EQ(frame().width, 200);

    // The settings are kept and can be read back even with no window to apply them to.
    render().setFullscreen(true);
    render().setVSync(false);
    render().setTargetFrameRate(120);
    EXPECT_TRUE(render().display().fullscreen);
    EXPECT_FALSE(render().display().vsync);
    EXPECT_EQ(render().display().targetFrameRate, 120);
    EXPECT_EQ(render().nativeWindow(), nullptr);  // headless: no window
}

TEST_F(RenderFixture, ScreenshotIsTheLastFrameAndAnUnwritablePathIsReported) {
    camera("Camera", {1, 0.5f, 0, 1});
    // A frame has to be drawn first, because the screenshot saves what the last one left.
    engine().runFrame();
    testing_support::TempDir dir;
    std::string path = dir.str() + "/shot.png";
    ASSERT_TRUE(render().saveScreenshot(path));
    eng::Image png;
    std::string why;
    ASSERT_TRUE(eng::Image::load(path, png, why)) << why;
    EXPECT_EQ(png.width, 320);
    // One step of 8 bits is allowed: 0.5 * 255 = 127.5 cannot be stored exactly, and both 127 and
    // 128 are within the tolerance.
    EXPECT_COLOR_NEAR(png.pixel(5, 5), eng::Color(1, 0.5f, 0, 1), 1.0f / 255.0f);

    testing_support::LogCapture log;
    // The parent folders do not exist and are not created: the call returns false and logs one
    // error.
    EXPECT_FALSE(render().saveScreenshot(dir.str() + "/no/such/folder/shot.png"));
    EXPECT_EQ(log.count(eng::LogKind::Error), 1u);
}

TEST(RenderStart, TwoEnginesDrawIndependentlyOneAfterTheOther) {
    // Tests make many engines in one process: each renderer has its own context, and assets of
    // one never leak into another's frame.
    for (int i = 0; i < 3; ++i) {
        // Runs again in each round, so registering the same types repeatedly has to be harmless.
        app::registerAllTypes();
        eng::Engine e(testing_support::testConfig());
        eng::RenderOptions o;
        o.headless = true;
        o.display = {64, 32};
        o.assetsDir = e.config().assetsDir;
        auto& r = e.addModule<eng::Render>(e, o);
        ASSERT_TRUE(r.ready()) << r.error();
        eng::Object& c = e.createObject("Camera");
        c.transform().setPosition({0, 0, -10});
        auto& cam = c.addComponent<eng::Camera>();
        // A different blue each round (0, 0.5, 1), so a picture left over from the previous engine
        // would be noticed.
        cam.backgroundColor = {0, 0, static_cast<float>(i) / 2.0f, 1};
        e.runFrame();
        EXPECT_NEAR(r.readPixels().pixel(1, 1).b, static_cast<float>(i) / 2.0f, 1.0f / 255.0f);
    }
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

// The windowed path (SDL2 window and its GL context) on SDL's off-screen video driver, which
// needs no display: the same pixels as the EGL path.
TEST(WindowedPath, SdlWindowDrawsTheSamePixelsAsTheHeadlessContext) {
    // The variable may be unset, and building a std::string from a null pointer is undefined, so
    // the pointer is tested first.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "offscreen") GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen";
    app::registerAllTypes();
    // Declared outside the loop because each engine, with its renderer, is gone by the end of its
    // round.
    eng::Image pictures[2];
    for (int windowed = 0; windowed < 2; ++windowed) {
        eng::Engine e(testing_support::testConfig());
        eng::RenderOptions o;
        o.headless = windowed == 0;
        o.display = {160, 90};
        o.assetsDir = e.config().assetsDir;
        auto& r = e.addModule<eng::Render>(e, o);
        ASSERT_TRUE(r.ready()) << r.error();
        // Makes sure the second round really has a window; otherwise the comparison would set the
        // headless path against itself.
        EXPECT_EQ(r.nativeWindow() != nullptr, windowed == 1);
        eng::Object& c = e.createObject("Camera");
        c.transform().setPosition({0, 0, -10});
        auto& cam = c.addComponent<eng::Camera>();
        cam.projection = eng::Projection::Orthographic;
        cam.backgroundColor = {0.2f, 0.4f, 0.6f, 1};
        eng::Object& s = e.createObject("Dot");
        s.addComponent<eng::SpriteRenderer>().sprite = r.sprite("Circle");
        s.transform().setLocalScale({4, 4, 1});
        e.runFrames(2);
        pictures[windowed] = r.readPixels();
    }
    ASSERT_EQ(pictures[1].width, 160);
    // Compared byte for byte with no tolerance, so both contexts must rasterise the circle's edge
    // alike.
    EXPECT_EQ(pictures[0].pixels, pictures[1].pixels);
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

// The components exist before the render module is added, so the module has to pick up what is
// already in the engine and not just what is created later.
TEST(RenderStart, CamerasAndSpritesMadeBeforeTheRendererStillDraw) {
    app::registerAllTypes();
    eng::Engine e(testing_support::testConfig());
    eng::Object& c = e.createObject("Camera");
    c.transform().setPosition({0, 0, -10});
    auto& cam = c.addComponent<eng::Camera>();
    cam.projection = eng::Projection::Orthographic;
    cam.backgroundColor = {0, 0, 0, 1};
    auto& sr = e.createObject("Square").addComponent<eng::SpriteRenderer>();
    eng::RenderOptions o;
    o.headless = true;
    o.display = {64, 64};
    o.assetsDir = e.config().assetsDir;
    auto& r = e.addModule<eng::Render>(e, o);
    ASSERT_TRUE(r.ready());
    // The sprite can be set only now, since it comes from the renderer.
    sr.sprite = r.sprite("Square");
    sr.color = {0, 1, 0, 1};
    e.runFrame();
    // Camera and square are both at x = y = 0, so the square covers the middle of the 64 by 64
    // picture.
    EXPECT_COLOR_NEAR(r.readPixels().pixel(32, 32), eng::Color(0, 1, 0, 1), 0.01f);
}

}  // namespace
}  // namespace render_test
