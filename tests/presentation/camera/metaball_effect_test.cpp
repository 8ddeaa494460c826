// The blob effect: its strength per scene and screen, the chain of passes it draws, its failures,
// its shared blur material, and the pictures of the two cameras together.
#include <gtest/gtest.h>

#include "engine/render/image_effect.h"
#include "engine/render/post/post_effects.h"
#include "game/presentation/camera/follow_player.h"
#include "game/presentation/camera/metaball_effect.h"
#include "tests/presentation/camera/level_rig.h"

using namespace camera_test;
using game::MetaballEffect;
using eng::Color;

namespace {

// Draws a row of nine bodies through the level camera and the blob camera and checks the blur's
// strength, the graphics calls behind it and single pixels of the finished picture. BlobLevel
// builds the scene with both cameras, FollowPlayer and the effect; a first frame gets start-up
// done, and the picture or the calls of a later one are then examined. The colours differ clearly,
// so a pixel tells whether it came from the cut-out, a raw body or one of the two backgrounds. The
// effects share one blur material through the static m_Material, so disabling one touches the
// others.
const Color kBlobColor{1.0f, 0.5f, 0.0f, 1.0f};
const Color kBlobBackground{0.1f, 0.4f, 0.2f, 0.0f};
const Color kBodyColor{0.3f, 0.3f, 0.9f, 1.0f};
const Color kLevelBackground{0.2f, 0.2f, 0.3f, 1.0f};  // addMainCamera's

// Notes the pool's pictures in use just before the camera's effects run.
class PoolProbe : public eng::CameraHook {
public:
    int before = -1;
    void onPostRender(eng::Camera&) override {
        eng::RenderTexturePool& pool = engine().module<eng::Render>()->pool();
        // The peak is reset right after this count, so that the difference between the two covers
        // only the pictures that the effects take.
        before = pool.outstanding();
        pool.resetPeak();
    }
};

// A level with both cameras and nine bodies in a row whose neighbours almost touch.
struct BlobLevel {
    LevelRig rig;
    MetaballEffect* effect = nullptr;
    eng::Camera* main = nullptr;
    eng::Camera* blob = nullptr;

    // Office has no row in the camera limits, so FollowPlayer leaves the camera at the origin
    // although there is a Liquid 0 to follow; the fixed probe points rely on that.
    explicit BlobLevel(int useMetaballs = 1, int w = 640, int h = 360, std::string scene = "Office",
                       std::function<void(eng::Engine&)> extra = {})
        : rig(w, h) {
        rig.set("UseMetaballs", useMetaballs);
        rig.load(scene, [&](eng::Engine& e) {
            main = &addMainCamera(e);
            // The view is 4 units high, so at 360 pixels a body of 0.6 is 54 pixels across, and
            // the row from -3.1 to 3.1 fits into the 7.1 units of width.
            main->orthographicSize = 2;  // the bodies about as large on screen as in a level
            main->object().addComponent<game::FollowPlayer>();
            blob = &addBlobCamera(e, kBlobBackground);
            effect = &blob->object().addComponent<MetaballEffect>();
            effect->blurShader = rig.render().shader("BlurFourTap");
            effect->CutOutMaterial = rig.render().material("MetaballCutout")->clone();
            effect->CutOutMaterial->setColor(kBlobColor);
            for (int i = 0; i < 9; ++i) {
                eng::Object& body = e.createObject("Liquid " + std::to_string(i));
                // Layer 8 is masked out on the level camera and the only one the blob camera
                // draws, so a body shows once and not twice.
                body.setLayer(8);
                // Centres run from -2.8 to 2.8 in steps of 0.7; with a width of 0.6 that leaves
                // gaps of 0.1.
                body.transform().setPosition({-2.8f + 0.7f * i, 0, 0});
                body.transform().setLocalScale({0.6f, 0.6f, 1});
                auto& s = body.addComponent<eng::SpriteRenderer>();
                s.sprite = rig.render().sprite("Circle");
                s.color = kBodyColor;
            }
            if (extra) extra(e);
        });
    }
    eng::Image frame() {
        rig.frames(1);
        return rig.render().readPixels();
    }
    Color at(const eng::Image& img, eng::Vec3 world) const {
        eng::Vec3 s = main->worldToScreenPoint(world);
        // Screen y counts from the bottom and image rows from the top: at height 360, y 180 is row
        // 179. The point has to be in view.
        return img.pixel(static_cast<int>(s.x), img.height - 1 - static_cast<int>(s.y));
    }
};

// The largest difference in a colour channel. Alpha is left out, so kBlobBackground with its alpha
// of 0 can be compared with a screen pixel.
float diff(Color a, Color b) { return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}); }
std::string str(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}
// Lets a channel be off by three of 255 steps. Both arguments are used again for the failure
// message, so pass plain values and no call that draws a frame.
#define EXPECT_RGB_NEAR(a, b) EXPECT_LE(diff((a), (b)), 3.5f / 255.0f) << "got " << str(a) << ", expected " << str(b)

constexpr eng::Vec3 kGap{-2.8f + 0.35f, 0, 0};  // between the first two bodies
constexpr eng::Vec3 kFar{0, 1.6f, 0};

}  // namespace

TEST(MetaballEffect, BlurStrengthBySceneAndScreenHeight) {
    // W4L10 and W8L10 have a strength of their own: at 1080 the height alone would give 4 and 1.2.
    // For Office the height decides, and the change comes between 999 and 1000.
    struct Case {
        const char* scene;
        int height;
        int iterations;
        float spread;
    } cases[] = {{"W4L10", 1080, 3, 0.45f}, {"W8L10", 1080, 3, 0.45f}, {"W9L10", 1080, 4, 1.2f},
                 {"Office", 1000, 4, 1.2f}, {"Office", 999, 3, 1.0f},  {"W1L1", 720, 3, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(c.height));
        BlobLevel level(1, 64, c.height, c.scene);
        level.frame();
        EXPECT_TRUE(level.effect->enabled());
        EXPECT_EQ(level.effect->iterations, c.iterations);
        EXPECT_EQ(level.effect->blurSpread, c.spread);
    }
}

TEST(MetaballEffect, DrawsShrinkThenConePassesThenCutOutOnTheOutputAroundTheBodies) {
    struct Case {
        int iterations;
        float spread;
        // One tap distance per blur pass, 0.5 plus the pass number, from 0, times the spread: with
        // 0.6 that is 0.5, 1.1, 1.7.
        std::vector<float> offsets;
    } cases[] = {{3, 0.6f, {0.5f, 1.1f, 1.7f}}, {4, 1.2f, {0.5f, 1.7f, 2.9f, 4.1f}}, {0, 1.0f, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iterations);
        BlobLevel level(1, 1366, 768);
        auto& probe = level.blob->object().addComponent<PoolProbe>();
        level.frame();
        // Set after the first frame, because start-up picks its own strength from scene and
        // height, here 3 and 1.0 at 768, and would overwrite these values.
        level.effect->iterations = c.iterations;
        level.effect->blurSpread = c.spread;
        std::vector<eng::GraphicsCall> calls;
        level.rig.render().graphics().setRecorder(&calls);
        level.frame();
        // calls is destroyed before level, so the recorder must not keep pointing at it.
        level.rig.render().graphics().setRecorder(nullptr);

        using K = eng::GraphicsCall::Kind;
        ASSERT_EQ(calls.size(), c.offsets.size() + 2) << "no copy of the blurred picture: it has no background";
        EXPECT_EQ(calls[0].kind, K::MultiTap);
        EXPECT_EQ(calls[0].sourceWidth, 1366);
        EXPECT_EQ(calls[0].sourceHeight, 768);
        // Leaves out the last call, the cut-out. The passes work at a quarter of the screen,
        // rounded down: 1366 / 4 gives 341 and 768 / 4 gives 192.
        for (size_t i = 0; i < calls.size() - 1; ++i) {
            EXPECT_EQ(calls[i].kind, K::MultiTap);
            EXPECT_EQ(calls[i].targetWidth, 341) << i;
            EXPECT_EQ(calls[i].targetHeight, 192) << i;
            EXPECT_EQ(calls[i].material, MetaballEffect::m_Material.get());
            float o = i == 0 ? 1.0f : c.offsets[i - 1];
            if (i > 0) {
                EXPECT_EQ(calls[i].sourceWidth, 341);
            }
            std::array<eng::Vec2, 4> taps{eng::Vec2{-o, -o}, eng::Vec2{-o, o}, eng::Vec2{o, o}, eng::Vec2{o, -o}};
            for (int k = 0; k < 4; ++k) {
                EXPECT_FLOAT_EQ(calls[i].taps[k].x, taps[k].x) << i << " tap " << k;
                EXPECT_FLOAT_EQ(calls[i].taps[k].y, taps[k].y) << i << " tap " << k;
            }
        }
        const eng::GraphicsCall& cut = calls.back();
        EXPECT_EQ(cut.kind, K::FullScreen);
        EXPECT_EQ(cut.material, level.effect->CutOutMaterial.get());
        EXPECT_EQ(cut.target, nullptr) << "the last effect writes the screen";
        EXPECT_EQ(cut.targetWidth, 1366);
        EXPECT_EQ(cut.sourceWidth, 341);
        // Every pass works on one part of the picture around the bodies (a row 0.6 high in a view
        // 4 high), the cut-out on a smaller part inside it that still holds every body.
        eng::Rect work = calls.front().area;
        for (size_t i = 0; i + 1 < calls.size(); ++i) EXPECT_EQ(calls[i].area, work) << i;
        auto inside = [](eng::Rect a, eng::Rect b) {
            return a.x >= b.x && a.y >= b.y && a.xMax() <= b.xMax() && a.yMax() <= b.yMax();
        };
        // In shares of the view, with world 0 at 0.5 because the camera stands at the origin: a
        // row 0.6 high in a view of 4 starts at 0.5 - 0.075 and is 0.15 high.
        eng::Rect bodies{(-2.8f - 0.3f) / (4 * 1366 / 768.0f) + 0.5f, 0.5f - 0.3f / 4, 5.6f / (4 * 1366 / 768.0f), 0.6f / 4};
        EXPECT_TRUE(inside(cut.area, work));
        EXPECT_TRUE(inside(bodies, cut.area));
        EXPECT_LT(work.height, 0.5f);
        EXPECT_LT(cut.area.height, work.height);

        eng::RenderTexturePool& pool = level.rig.render().pool();
        // A blur pass needs one picture to read and one to write; with no passes only the shrunk
        // one is taken.
        EXPECT_EQ(pool.peakOutstanding() - probe.before, c.iterations > 0 ? 2 : 1) << "at most two work pictures at once";
        EXPECT_EQ(pool.outstanding(), 0);
    }
}

TEST(MetaballEffect, ABrokenShaderOrNoCutOutPassesThePictureThroughUnchanged) {
    BlobLevel reference;
    reference.effect->setEnabled(false);
    reference.frame();
    eng::Image plain = reference.frame();
    EXPECT_RGB_NEAR(reference.at(plain, {-2.8f, 0, 0}), kBodyColor);
    EXPECT_RGB_NEAR(reference.at(plain, kGap), kLevelBackground) << "the bodies lie on the level, not on a background of their own";

    auto broken = eng::Shader::compile("Broken", "#ifdef FRAGMENT\nthis is not a shader\n#endif\n");
    ASSERT_FALSE(broken->isSupported());
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        BlobLevel level;
        if (which == 0) level.effect->blurShader = broken;
        if (which == 1) level.effect->CutOutMaterial = eng::Material::create(broken);
        if (which == 2) level.effect->CutOutMaterial = {};
        // The effect meets the failure in this frame: with either broken shader it has switched
        // itself off by the end, while an unset cut-out leaves it on.
        level.frame();
        EXPECT_EQ(level.effect->enabled(), which == 2) << "an unset cut-out is no failure";
        eng::Image img = level.frame();
        ASSERT_EQ(img.pixels.size(), plain.pixels.size());
        EXPECT_TRUE(img.pixels == plain.pixels) << "the picture passes through";
    }
}

TEST(MetaballEffect, DisablingDestroysTheSharedBlurMaterialAndTheNextDrawMakesANewOne) {
    BlobLevel level;
    level.frame();
    eng::MaterialRef first = MetaballEffect::m_Material;
    ASSERT_TRUE(first);
    level.effect->setEnabled(false);
    // first is still held here, yet it turns false: destroying ends the material for every holder,
    // not just for the static.
    EXPECT_FALSE(first) << "destroyed at once";
    EXPECT_FALSE(MetaballEffect::m_Material);
    level.effect->setEnabled(true);
    eng::Image img = level.frame();
    ASSERT_TRUE(MetaballEffect::m_Material);
    EXPECT_NE(MetaballEffect::m_Material.shared(), first.shared());
    EXPECT_RGB_NEAR(level.at(img, kGap), kBlobColor);

    // A second blob camera: disabling it leaves the first drawing with a new material.
    auto& other = level.rig.e().createObject("Second Blob").addComponent<eng::Camera>();
    // Sees no layer and comes before the blob camera in depth, so it draws no bodies and matters
    // here through the shared material.
    other.cullingMask = 0;
    other.depth = -2;
    auto& second = other.object().addComponent<MetaballEffect>();
    second.blurShader = level.effect->blurShader;
    second.CutOutMaterial = level.effect->CutOutMaterial;
    level.frame();
    // Destroys the material that the first effect still uses, so that one has to make another in
    // its next draw.
    second.setEnabled(false);
    img = level.frame();
    EXPECT_TRUE(MetaballEffect::m_Material);
    EXPECT_RGB_NEAR(level.at(img, kGap), kBlobColor);
}

TEST(MetaballPictures, BodiesMeltIntoOneBlobUnderTheLevelAndApartWithoutIt) {
    // (a) on: the gap between two bodies is blob colour; far away is the level camera's background
    // (the blob has none of its own).
    BlobLevel on;
    on.frame();
    eng::Image img = on.frame();
    testing_support::TempDir dir;
    img.savePng(dir.str() + "/blob.png");
    if (const char* out = std::getenv("GAME_TEST_SCREENSHOTS")) img.savePng(std::string(out) + "/rig_blob.png");
    for (int i = 0; i < 8; ++i) EXPECT_RGB_NEAR(on.at(img, {-2.45f + 0.7f * i, 0, 0}), kBlobColor) << "gap " << i;
    EXPECT_RGB_NEAR(on.at(img, {-2.8f, 0, 0}), kBlobColor);
    EXPECT_RGB_NEAR(on.at(img, kFar), kLevelBackground);

    // (b) off: the level camera draws the bodies itself on the blob camera's background.
    BlobLevel off(0);
    off.frame();
    img = off.frame();
    EXPECT_FALSE(off.blob->object().activeSelf());
    // The gap shows the blob camera's colour although that camera is off, since start-up copied it
    // to the level camera.
    EXPECT_RGB_NEAR(off.at(img, kGap), kBlobBackground);
    EXPECT_RGB_NEAR(off.at(img, {-2.8f, 0, 0}), kBodyColor);
    EXPECT_RGB_NEAR(off.at(img, kFar), kBlobBackground);

    // (c) a level sprite drawn by the level camera covers the blob where they overlap.
    BlobLevel covered(1, 640, 360, "Office", [](eng::Engine& e) {
        eng::Object& o = e.createObject("Crate");
        o.transform().setPosition({0.7f, 0, 0});
        o.transform().setLocalScale({0.5f, 0.5f, 1});
        auto& s = o.addComponent<eng::SpriteRenderer>();
        s.sprite = e.module<eng::Render>()->sprite("Square");
        s.color = {0.9f, 0.9f, 0.1f, 1};
    });
    covered.frame();
    img = covered.frame();
    EXPECT_RGB_NEAR(covered.at(img, {0.7f, 0, 0}), Color(0.9f, 0.9f, 0.1f, 1));
    EXPECT_RGB_NEAR(covered.at(img, {1.75f, 0, 0}), kBlobColor);
}

TEST(MetaballPictures, GreyAndBloomOnTheLevelCameraWorkOverTheBlob) {
    // (d) the grey picture on the level camera: every probe is grey, the blob included.
    BlobLevel grey;
    // Sits on the level camera, so the blob turns grey only if it is already in that camera's
    // picture when the effect runs.
    grey.main->object().addComponent<eng::Grayscale>();
    grey.frame();
    eng::Image img = grey.frame();
    for (eng::Vec3 p : {kGap, kFar, eng::Vec3{0, 0, 0}}) {
        Color c = grey.at(img, p);
        EXPECT_NEAR(c.r, c.g, 2.0f / 255);
        EXPECT_NEAR(c.g, c.b, 2.0f / 255);
    }
    // Without this a picture of one flat grey would pass.
    EXPECT_GT(grey.at(img, kGap).r, grey.at(img, kFar).r) << "the blob still shows";

    // Bloom present vs removed: the glow beside a bright sprite differs.
    auto bright = [](eng::Engine& e) {
        eng::Object& o = e.createObject("Lamp");
        o.transform().setPosition({0, 1.2f, 0});
        o.transform().setLocalScale({0.5f, 0.5f, 1});
        auto& s = o.addComponent<eng::SpriteRenderer>();
        s.sprite = e.module<eng::Render>()->sprite("Circle");
        s.color = {1, 1, 1, 1};
    };
    // The lamp's rim is 0.25 from its centre, so this point lies 0.1 outside it, where without
    // bloom only the background shows.
    eng::Vec3 halo{0, 1.2f + 0.35f, 0};
    BlobLevel withBloom(1, 640, 360, "Office", bright);
    auto& bloom = withBloom.main->object().addComponent<eng::Bloom>();
    bloom.intensity = 1.0f;
    bloom.threshold = 0.5f;
    withBloom.frame();
    Color glow = withBloom.at(withBloom.frame(), halo);
    BlobLevel noBloom(1, 640, 360, "Office", bright);
    noBloom.frame();
    Color plain = noBloom.at(noBloom.frame(), halo);
    EXPECT_GT(glow.r + glow.g + glow.b, plain.r + plain.g + plain.b + 0.03f) << "bloom " << str(glow) << " vs " << str(plain);
}
