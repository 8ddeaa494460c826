// Each post effect moves the picture the expected way, measured against the same scene without it.
#include "engine/render/post/post_effects.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

using eng::Color;

// Draws a small scene twice, once with an image effect switched off and once with it on, and
// compares the two pictures at chosen pixels. Five of the tests build a camera and sprites through
// the fixture as needed, add the effect to the camera's own object and let withAndWithout render
// the pair. Probe points are either world positions turned into pixels by at(), or pixels of the
// 320 x 180 picture. The last test takes another path: it loads the effects from JSON scene data,
// checks some of their fields and then renders them together.
class PostEffects : public RenderFixture {
protected:
    void SetUp() override { start(320, 180); }
    eng::Camera* cam = nullptr;
    // Runs two engine frames and leaves the effect enabled, so a later frame() in the same test
    // still shows it. The scene has to stay still between the two frames, or the difference would
    // not come from the effect alone.
    eng::Image withAndWithout(eng::ImageEffect& e, eng::Image& without) {
        e.setEnabled(false);
        without = frame();
        e.setEnabled(true);
        return frame();
    }
};

TEST_F(PostEffects, BloomBrightensAroundABrightSpriteAndMoreWithIntensity) {
    cam = &camera("Camera", {0.05f, 0.05f, 0.05f, 1});
    sprite("Bright", "Square", {0, 0, 0}, 1, {1, 1, 1, 1});
    sprite("Dim", "Square", {-3, 0, 0}, 1, {0.3f, 0.3f, 0.3f, 1});
    auto& bloom = cam->object().addComponent<eng::Bloom>();
    bloom.intensity = 1.0f;
    // Lies between the two sprites: 1.0 is above it and must glow, 0.3 is below it and must not.
    bloom.threshold = 0.5f;
    eng::Image without;
    eng::Image with = withAndWithout(bloom, without);
    // Both probes sit 0.75 units right of their sprite's centre (0 + 0.75 and -3 + 0.75), so the
    // two readings are taken at the same offset.
    eng::Vec3 nearBright{0.75f, 0, 0}, nearDim{-2.25f, 0, 0};
    EXPECT_GT(brightness(at(with, *cam, nearBright)), brightness(at(without, *cam, nearBright)) + 0.03f);
    // Below the threshold nothing glows.
    EXPECT_NEAR(brightness(at(with, *cam, nearDim)), brightness(at(without, *cam, nearDim)), 0.01f);
    // The effect is still on from withAndWithout, so the earlier picture serves as the one at
    // intensity 1.
    bloom.intensity = 2.0f;
    eng::Image stronger = frame();
    EXPECT_GT(brightness(at(stronger, *cam, nearBright)), brightness(at(with, *cam, nearBright)) + 0.02f);
}

TEST_F(PostEffects, GreyPictureMakesEveryPixelGrey) {
    cam = &camera("Camera", {0.2f, 0.4f, 0.9f, 1});
    sprite("Red", "Circle", {-2, 0, 0}, 3, {1, 0.1f, 0.1f, 1});
    sprite("Green", "Square", {2, 0, 0}, 3, {0.1f, 0.9f, 0.2f, 1});
    auto& grey = cam->object().addComponent<eng::Grayscale>();
    eng::Image without;
    eng::Image with = withAndWithout(grey, without);
    int coloured = 0;
    for (int y = 0; y < with.height; y += 3)
        for (int x = 0; x < with.width; x += 3) {
            Color c = with.pixel(x, y), o = without.pixel(x, y);
            // An ASSERT, so the first coloured pixel ends the test instead of thousands of samples
            // reporting. The margin of 1.5 steps of 255 leaves room for rounding to 8 bits.
            ASSERT_LE(std::max(std::fabs(c.r - c.g), std::fabs(c.g - c.b)), 1.5f / 255.0f) << x << "," << y;
            // The weights add up to 1: the background {0.2, 0.4, 0.9} gives 0.0598 + 0.2348 +
            // 0.1026, about 0.397.
            float lum = 0.299f * o.r + 0.587f * o.g + 0.114f * o.b;
            EXPECT_NEAR(c.r, lum, 2.0f / 255.0f);
            // Adds 0 or 1. The background counts too, since its red and green differ by 0.2.
            coloured += std::fabs(o.r - o.g) > 0.1f;
        }
    EXPECT_GT(coloured, 100);  // the picture had colour to lose
}

TEST_F(PostEffects, VignetteDarkensTheCornersAndLeavesTheCentre) {
    cam = &camera("Camera", {0.8f, 0.8f, 0.8f, 1});
    auto& v = cam->object().addComponent<eng::VignetteAndChromaticAberration>();
    v.intensity = 0.6f;
    v.chromaticAberration = 0.0f;
    eng::Image without;
    eng::Image with = withAndWithout(v, without);
    // One pixel in from each corner; the 0.8 background has to fall below 0.5 there.
    for (auto [x, y] : {std::pair{1, 1}, std::pair{318, 1}, std::pair{1, 178}, std::pair{318, 178}}) {
        EXPECT_LT(brightness(with.pixel(x, y)), brightness(without.pixel(x, y)) - 0.3f) << x << "," << y;
    }
    EXPECT_NEAR(brightness(with.pixel(160, 90)), brightness(without.pixel(160, 90)), 0.01f);
}

TEST_F(PostEffects, ChromaticAberrationSeparatesRedAndBlueAtTheEdges) {
    cam = &camera("Camera", {0, 0, 0, 1});
    // At 18 pixels per unit the bar's centre lands at x = 160 - 7 * 18 = 34, far from the middle
    // of the picture, and the scan of row 90 over the left half crosses it.
    sprite("White bar", "Square", {-7, 0, 0}, 1, {1, 1, 1, 1});
    auto& v = cam->object().addComponent<eng::VignetteAndChromaticAberration>();
    v.intensity = 0.0f;
    v.chromaticAberration = 3.0f;
    eng::Image without;
    eng::Image with = withAndWithout(v, without);
    // Across the bar's edges red and blue no longer agree somewhere; without the effect they always do.
    int split = 0, splitBefore = 0;
    for (int x = 0; x < 160; ++x) {
        split += std::fabs(with.pixel(x, 90).r - with.pixel(x, 90).b) > 0.2f;
        splitBefore += std::fabs(without.pixel(x, 90).r - without.pixel(x, 90).b) > 0.2f;
    }
    EXPECT_EQ(splitBefore, 0);
    EXPECT_GT(split, 2);
}

TEST_F(PostEffects, SunShaftsBrightenThePictureAroundTheSun) {
    cam = &camera("Camera", {0.05f, 0.05f, 0.1f, 1});
    auto& sun = sprite("Sun", "Circle", {0, 2, 0}, 1.5f, {1, 1, 1, 1});
    auto& shafts = cam->object().addComponent<eng::SunShafts>();
    shafts.sunTransform = &sun.object();
    shafts.sunColor = {1, 0.9f, 0.6f, 1};
    shafts.threshold = {0.5f, 0.5f, 0.5f, 1};
    shafts.sunShaftIntensity = 2.0f;
    eng::Image without;
    eng::Image with = withAndWithout(shafts, without);
    eng::Vec3 nearSun{0, 0.8f, 0}, farAway{-6, -4, 0};
    EXPECT_GT(brightness(at(with, *cam, nearSun)), brightness(at(without, *cam, nearSun)) + 0.03f);
    EXPECT_NEAR(brightness(at(with, *cam, farAway)), brightness(at(without, *cam, farAway)), 0.01f);
    // With no sun to follow the picture passes unchanged.
    engine().destroy(sun.object());
    // A whole frame passes between the destruction and the measured picture. That picture is
    // compared with one that still had the sun, so the probe must lie clear of the sun's disc.
    engine().runFrame();
    eng::Image noSun = frame();
    EXPECT_COLOR_NEAR(at(noSun, *cam, nearSun), at(without, *cam, nearSun), 0.01f);
}

TEST_F(PostEffects, PostEffectsLoadTheirParametersFromSceneFiles) {
    // Opened before the scene loads, so that errors raised while loading are counted.
    testing_support::LogCapture log;
    engine().registerSceneData("Post", eng::Json::parse(R"({"objects": [
        {"name": "Sun"},
        {"name": "Cam", "components": [
            {"type": "Camera", "clearFlags": "DepthOnly", "cullingMask": 256, "depth": 2},
            {"type": "Bloom", "intensity": 0.27, "threshold": 0.8, "blurSize": 2, "blurIterations": 3},
            {"type": "VignetteAndChromaticAberration", "intensity": 0.5, "chromaticAberration": 1.5, "blur": 0.2},
            {"type": "SunShafts", "sunTransform": "Sun", "sunShaftIntensity": 1.5, "radialBlurIterations": 3},
            {"type": "Grayscale", "enabled": false}]}]})"));
    ASSERT_TRUE(engine().loadSceneNow("Post"));
    EXPECT_EQ(log.count(eng::LogKind::Error), 0u) << (log.texts().empty() ? "" : log.texts()[0]);
    eng::Object* o = engine().find("Cam");
    ASSERT_NE(o, nullptr);
    EXPECT_FLOAT_EQ(o->getComponent<eng::Bloom>()->intensity, 0.27f);
    EXPECT_EQ(o->getComponent<eng::Bloom>()->blurIterations, 3);
    EXPECT_FLOAT_EQ(o->getComponent<eng::VignetteAndChromaticAberration>()->chromaticAberration, 1.5f);
    EXPECT_EQ(o->getComponent<eng::SunShafts>()->sunTransform.get(), engine().find("Sun"));
    EXPECT_FALSE(o->getComponent<eng::Grayscale>()->enabled());
    auto* c = o->getComponent<eng::Camera>();
    EXPECT_EQ(c->clearFlags, eng::CameraClear::DepthOnly);
    EXPECT_EQ(c->cullingMask, 256);
    // Four effects are on the object, but the disabled Grayscale is not in the list.
    EXPECT_EQ(c->imageEffects().size(), 3u);
    engine().runFrames(2);  // all of them together, over a depth-only camera
    EXPECT_EQ(log.count(eng::LogKind::Error), 0u);
    // Whatever was borrowed from the pool during the two frames must have been handed back.
    EXPECT_EQ(render().pool().outstanding(), 0);
}

}  // namespace
}  // namespace render_test
