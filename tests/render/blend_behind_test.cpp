// Drawing behind what a picture holds, the game time every shader may read, and the log line of a
// shader that does not build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "tests/render/render_fixture.h"

using render_test::maxDiff;
using render_test::RenderFixture;

namespace {

// A material drawing the plain sprite shader with the given blend.
eng::MaterialRef spriteMaterial(eng::Render& r, eng::BlendMode blend) {
    eng::MaterialRef m = eng::Material::create(r.shader("SpriteBehind"));
    m->setBlend(blend);
    return m;
}

}  // namespace

// A quad drawn behind shows only where nothing opaque was drawn before it, whatever the order:
// a backdrop drawn after the level (or under a picture another camera left) never covers it.
TEST_F(RenderFixture, ABehindQuadFillsOnlyWhatIsStillEmpty) {
    eng::Camera& cam = camera("Camera", {0, 0, 0, 0});
    auto& front = sprite("Front", "Square", {-2, 0, 0}, 2, {0.9f, 0.1f, 0.1f, 1}, 0);
    auto& back = sprite("Back", "Square", {0, 0, 0}, 8, {0.1f, 0.2f, 0.9f, 1}, 1);  // drawn after
    back.setSharedMaterial(spriteMaterial(render(), eng::BlendMode::Behind));
    eng::Image img = frame();
    struct Probe {
        eng::Vec3 world;
        eng::Color expected;
        const char* where;
    };
    const Probe probes[] = {
        {{-2, 0, 0}, {0.9f, 0.1f, 0.1f, 1}, "the opaque quad drawn first stays in front"},
        {{2, 0, 0}, {0.1f, 0.2f, 0.9f, 1}, "the empty picture takes the quad behind"},
        {{7, 4.5f, 0}, {0, 0, 0, 0}, "outside both the picture stays empty"},
    };
    for (const Probe& p : probes) {
        eng::Color c = RenderFixture::at(img, cam, p.world);
        EXPECT_LT(maxDiff(c, p.expected), 0.02f) << p.where << ": " << c.r << " " << c.g << " " << c.b;
        EXPECT_NEAR(c.a, p.expected.a, 0.02f) << p.where;
    }
    (void)front;
}

TEST_F(RenderFixture, ABehindQuadUnderAHalfCoveredPictureShowsThroughByWhatIsLeft) {
    eng::Camera& cam = camera("Camera", {0, 0, 0, 0});
    sprite("Veil", "Square", {0, 0, 0}, 4, {1, 1, 1, 0.5f}, 0);
    auto& back = sprite("Back", "Square", {0, 0, 0}, 4, {0, 0, 1, 1}, 1);
    back.setSharedMaterial(spriteMaterial(render(), eng::BlendMode::Behind));
    eng::Color c = RenderFixture::at(frame(), cam, {0, 0, 0});
    // Half white over blue: the veil keeps its half, the blue fills the other half.
    EXPECT_NEAR(c.r, 0.5f, 0.03f);
    EXPECT_NEAR(c.b, 1.0f, 0.03f);
    EXPECT_NEAR(c.a, 1.0f, 0.02f);
}

// "_Time" is the game time of the frame: a shader that pulses with it changes from frame to frame.
TEST_F(RenderFixture, ShadersReadTheGameTimeAsTime) {
    eng::Camera& cam = camera("Camera", {0, 0, 0, 1});
    auto& glow = sprite("Glow", "level/tile", {0, 0, 0}, 6, {1, 1, 1, 1}, 0);
    glow.setSharedMaterial(render().material("Door Light"));
    std::vector<float> seen;
    for (int i = 0; i < 90; ++i) seen.push_back(RenderFixture::at(frame(), cam, {0, 0, 0}).r);
    auto [lo, hi] = std::minmax_element(seen.begin(), seen.end());
    EXPECT_GT(*hi - *lo, 0.03f) << "the door's light breathes";
}

TEST(ShaderLoading, AShaderThatDoesNotBuildIsReportedWithTheCompilersWords) {
    testing_support::TempDir dir;
    namespace fs = std::filesystem;
    fs::copy(std::string(GAME_ASSETS_DIR) + "/shaders", dir.path() / "shaders", fs::copy_options::recursive);
    std::ofstream(dir.path() / "shaders" / "Broken.glsl") << "#include \"include/standard.glsl\"\n"
                                                             "#ifdef FRAGMENT\nvoid main() { fragColor = nope; }\n#endif\n";
    testing_support::LogCapture log;
    app::registerAllTypes();
    eng::Engine e(testing_support::testConfig());
    eng::RenderOptions o;
    o.headless = true;
    o.assetsDir = dir.path().string();
    auto& r = e.addModule<eng::Render>(e, o);
    ASSERT_TRUE(r.ready());
    EXPECT_TRUE(log.contains("Shader \"Broken\" does not build: ")) << ::testing::PrintToString(log.texts());
    EXPECT_FALSE(log.contains("Shader \"Sprite\" does not build"));
}
