// Image effects after a camera: the blur-and-cut-out blob, the effect chain, depth-only cameras,
// failures, the pool of temporary pictures and immediate lines after a camera.
#include <stdexcept>

#include "engine/render/image_effect.h"
#include "engine/render/post/post_effects.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

using eng::Color;
using eng::RenderTexture;

// Blurs the camera's picture on a quarter-size copy through the four-tap draw, then draws the
// cut-out colour wherever the blurred coverage reaches the threshold.
class BlobEffect : public eng::ImageEffect {
public:
    // Made on the first picture and kept for later frames.
    eng::MaterialRef blur, cut;
    void onRenderImage(RenderTexture& src, RenderTexture* dst) override {
        eng::Render& r = *render();
        eng::Graphics& g = *graphics();
        // Both materials are made together, so testing one of them is enough.
        if (!blur) {
            blur = eng::Material::create(r.shader("BlurFourTap"));
            cut = eng::Material::create(r.shader("AlphaCutout"));
        }
        // At the 640 by 360 of the test below, each copy is 160 by 90. Two are needed because a
        // blur pass reads one while it writes the other.
        RenderTexture* a = r.pool().acquire(src.width() / 4, src.height() / 4);
        RenderTexture* b = r.pool().acquire(src.width() / 4, src.height() / 4);
        g.blit(src, a);
        // The taps move outwards with each pass, to offsets of 1, 2 and 3. After each draw the
        // swap makes a the newest result, so a holds the final blur when the loop ends.
        for (int i = 0; i < 3; ++i) {
            float s = i + 1.0f;
            g.blitMultiTap(*a, b, *blur, {eng::Vec2{-s, -s}, eng::Vec2{s, -s}, eng::Vec2{s, s}, eng::Vec2{-s, s}});
            std::swap(a, b);
        }
        // A higher cutoff shrinks the blobs and opens the gap between neighbours; a lower one
        // makes them grow and merge sooner.
        cut->setFloat("_Cutoff", 0.35f);
        cut->setColor({1, 0.5f, 0, 1});
        g.blit(*a, dst, *cut);
        // The swaps only exchanged the two pointers, so each picture still goes back exactly once.
        // The test checks that none stays outstanding.
        r.pool().release(a);
        r.pool().release(b);
    }
};

// Copies its source and notes that it ran.
class PassThrough : public eng::ImageEffect {
public:
    // Borrowed from the test, which must keep the list alive while frames run. Null means that
    // calls are not noted.
    std::vector<std::string>* calls = nullptr;
    std::string name;
    bool fail = false;
    void onRenderImage(RenderTexture& src, RenderTexture* dst) override {
        if (calls) calls->push_back(name);
        // Throws before anything is drawn to dst, so the picture can get any further only if the
        // renderer passes it on itself.
        if (fail) throw std::runtime_error("effect broke");
        graphics()->blit(src, dst);
    }
};

class Blob : public RenderFixture {
protected:
    // Larger than the 320 by 180 used elsewhere, which gives the quarter-size copies twice the
    // detail for the narrow gap.
    void SetUp() override { start(640, 360); }
};

TEST_F(Blob, TwoNearCirclesMergeIntoOneBlobWhileADistantOneStaysApart) {
    // The background is zero in all four channels, so only the circles add to the coverage that is
    // blurred and cut.
    auto& cam = camera("Blob Camera", {0, 0, 0, 0});
    auto& effect = cam.object().addComponent<BlobEffect>();
    sprite("Left", "Circle", {-3, 0, 0}, 1.6f, {1, 1, 1, 1});
    sprite("Middle", "Circle", {-1.2f, 0, 0}, 1.6f, {1, 1, 1, 1});
    sprite("Far", "Circle", {3, 0, 0}, 1.6f, {1, 1, 1, 1});
    const Color blob{1, 0.5f, 0, 1}, empty{0, 0, 0, 1};

    // Without the effect the near pair does not touch.
    effect.setEnabled(false);
    // The circles are 1.6 wide: the left one ends at -3 + 0.8 = -2.2 and the middle one starts at
    // -1.2 - 0.8 = -2.0. The point -2.1 is the centre of that gap.
    eng::Image plain = frame();
    EXPECT_COLOR_NEAR(at(plain, cam, {-2.1f, 0, 0}), empty, 0.01f);
    EXPECT_COLOR_NEAR(at(plain, cam, {-3, 0, 0}), Color(1, 1, 1, 1), 0.01f);

    effect.setEnabled(true);
    eng::Image img = frame();
    testing_support::TempDir dir;
    img.savePng(dir.str() + "/blob.png");
    for (float x : {-3.0f, -1.2f, 3.0f}) EXPECT_COLOR_NEAR(at(img, cam, {x, 0, 0}), blob, 0.01f) << "circle at " << x;
    EXPECT_COLOR_NEAR(at(img, cam, {-2.1f, 0, 0}), blob, 0.01f) << "the gap of the near pair is filled";
    EXPECT_COLOR_NEAR(at(img, cam, {0.9f, 0, 0}), empty, 0.01f) << "the far circle stays apart";
    EXPECT_COLOR_NEAR(at(img, cam, {-2.1f, 2.5f, 0}), empty, 0.01f);
    // Only solid cut-out colour or background: no half-blended edge.
    int other = 0;
    // Four bytes make a pixel, so i / 4 is its index: at a width of 640, i = 2564 gives index 641,
    // which is column 1 of row 1.
    for (size_t i = 0; i < img.pixels.size(); i += 4) {
        Color c = img.pixel(static_cast<int>(i / 4) % img.width, static_cast<int>(i / 4) / img.width);
        if (maxDiff(c, blob) > 0.01f && maxDiff(c, empty) > 0.01f) ++other;
    }
    EXPECT_EQ(other, 0);
    EXPECT_EQ(render().pool().outstanding(), 0);
}

TEST_F(RenderFixture, EffectsRunInComponentOrderAndDropOutWhenDisabledOrRemoved) {
    std::vector<std::string> calls;
    auto& cam = camera("Camera", {1, 0, 0, 1});
    // Grayscale is added first and so runs first; a and b merely hand its picture on.
    auto& grey = cam.object().addComponent<eng::Grayscale>();
    auto& a = cam.object().addComponent<PassThrough>();
    auto& b = cam.object().addComponent<PassThrough>();
    a.calls = b.calls = &calls;
    a.name = "a";
    b.name = "b";

    eng::Image img = frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    // The grey picture reached the screen through both later effects.
    Color c = img.pixel(100, 100);
    // 0.299 is the usual luma weight of red, so pure red becomes this value in all three channels.
    EXPECT_NEAR(c.r, 0.299f, 0.01f);
    EXPECT_NEAR(c.g, c.r, 0.005f);
    EXPECT_NEAR(c.b, c.r, 0.005f);

    calls.clear();
    a.setEnabled(false);
    grey.setEnabled(false);
    img = frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
    EXPECT_COLOR_NEAR(img.pixel(100, 100), Color(1, 0, 0, 1), 0.01f);

    calls.clear();
    a.setEnabled(true);
    // Destroys the one component, not the camera object. The reference b must not be used after
    // this.
    engine().destroy(b);
    img = frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    EXPECT_EQ(render().pool().outstanding(), 0);
    // Three effects ran in the first frame, yet two pictures at a time are enough: one to read and
    // one to write.
    EXPECT_LE(render().pool().peakOutstanding(), 2);
}

TEST_F(RenderFixture, DepthOnlyCameraWithEffectsStartsFromWhatIsOnScreen) {
    camera("Below", {0, 0.6f, 0, 1}, 0);
    auto& above = camera("Above", {1, 0, 1, 1}, 1);
    // With an effect the scene passes through a temporary picture. That picture must begin as a
    // copy of the screen, or the green below would be lost when the result is written back.
    above.clearFlags = eng::CameraClear::DepthOnly;
    above.object().addComponent<PassThrough>();
    above.cullingMask = 1 << 3;
    sprite("Above only", "Square", {2, 0, 0}, 2, {0, 0, 1, 1}, 0, 3);
    eng::Image img = frame();
    // The upper camera draws nothing at this point. Magenta here would mean that its background
    // colour had been used.
    EXPECT_COLOR_NEAR(at(img, above, {-2, 0, 0}), Color(0, 0.6f, 0, 1), 0.01f);
    EXPECT_COLOR_NEAR(at(img, above, {2, 0, 0}), Color(0, 0, 1, 1), 0.01f);
}

TEST_F(RenderFixture, AFailingEffectIsLoggedAndThePicturePassesThrough) {
    testing_support::LogCapture log;
    auto& cam = camera("Camera", {0, 0, 1, 1});
    auto& bad = cam.object().addComponent<PassThrough>();
    bad.fail = true;
    cam.object().addComponent<eng::Grayscale>();
    eng::Image img = frame();
    EXPECT_EQ(log.count("effect broke"), 1u);
    EXPECT_EQ(log.count(eng::LogKind::Exception), 1u);
    Color c = img.pixel(50, 50);  // blue, passed on to the grey picture
    // 0.114 is the luma weight of blue, so the grey effect ran, and on the untouched picture.
    EXPECT_NEAR(c.r, 0.114f, 0.01f);
    EXPECT_NEAR(c.b, c.r, 0.005f);
    // The temporary pictures must go back to the pool even when an effect throws.
    EXPECT_EQ(render().pool().outstanding(), 0);
}

// Draws a green line across the screen after the camera's scene, before its effects.
class LineHook : public eng::CameraHook {
public:
    eng::MaterialRef mat;
    int calls = 0;
    void onPostRender(eng::Camera&) override {
        ++calls;
        if (!mat) mat = eng::Material::create(engine().module<eng::Render>()->shader("VertexColor"));
        // The ends lie beyond the view: at size 5 and 320 by 180 the half width is 5 * 320 / 180 =
        // 8.9, so a line to 10 crosses every column.
        eng::LineVertex v[2] = {{{-10, 0, 0}, {0, 1, 0, 1}}, {{10, 0, 0}, {0, 1, 0, 1}}};
        graphics()->drawLines(*mat, v);
    }
};

TEST_F(RenderFixture, PostRenderHookDrawsLinesWithAMaterial) {
    auto& cam = camera();
    auto& hook = cam.object().addComponent<LineHook>();
    sprite("Under the line", "Square", {0, 0, 0}, 4, {1, 0, 0, 1}, 100);
    eng::Image img = frame();
    EXPECT_EQ(hook.calls, 1);
    eng::Vec3 s = cam.worldToScreenPoint({0, 0, 0});
    // Screen y counts from the bottom, image rows from the top: y = 90 becomes row 180 - 1 - 90 =
    // 89.
    int row = img.height - 1 - static_cast<int>(s.y);
    int green = 0;
    // The line lies on the border between two rows and may land in either, so the neighbouring
    // rows are counted too.
    for (int dy = -1; dy <= 1; ++dy)
        for (int x = 0; x < img.width; ++x) green += maxDiff(img.pixel(x, row + dy), {0, 1, 0, 1}) < 0.02f;
    EXPECT_GE(green, img.width);  // the whole width, over the sprite too
    // Outside a camera there is nothing to draw lines into: refused with a warning.
    testing_support::LogCapture log;
    eng::LineVertex v[2] = {{{0, 0, 0}}, {{1, 1, 0}}};
    // frame() has returned, so no camera is being drawn at this point.
    render().graphics().drawLines(*hook.mat, v);
    EXPECT_EQ(log.count(eng::LogKind::Warning), 1u);
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

// Notes the content area its camera's picture reports, then passes the picture through.
class AreaProbe : public eng::ImageEffect {
public:
    int calls = 0;
    eng::Rect area;
    void onRenderImage(RenderTexture& src, RenderTexture* dst) override {
        ++calls;
        area = graphics()->contentArea();
        graphics()->blit(src, dst);
    }
};

}  // namespace

TEST_F(RenderFixture, ACameraDrawnIntoAnotherLiesAtItsItemsSortingPlaceWithoutItsBackground) {
    // The host draws a back square (order -1) and a front bar (order 1); the guest, on its own
    // layer with a loud background, draws a circle (order 0) between them. With and without an
    // effect on the guest the picture is the one the host would draw with all three itself.
    for (bool withEffect : {false, true}) {
        SCOPED_TRACE(withEffect ? "with an effect" : "without effects");
        engine_.reset();
        start(320, 180);
        auto& host = camera("Host", {0.1f, 0.1f, 0.3f, 1}, 0);
        host.cullingMask = ~(1 << 8);
        auto& guest = camera("Guest", {1, 0, 1, 1}, -5);
        guest.cullingMask = 1 << 8;
        guest.drawInto = "Host";
        AreaProbe* probe = withEffect ? &guest.object().addComponent<AreaProbe>() : nullptr;
        sprite("Back", "Square", {-1, 0, 0}, 4, {0.9f, 0.9f, 0.1f, 1}, -1);
        sprite("Front", "Square", {0, 0, 0}, 1, {0.1f, 0.8f, 0.1f, 1}, 1);
        sprite("Circle", "Circle", {0, 0, 0}, 2, {0.9f, 0.2f, 0.2f, 1}, 0, 8);
        eng::Image img = frame();
        EXPECT_COLOR_NEAR(at(img, host, {0, 0, 0}), Color(0.1f, 0.8f, 0.1f, 1), 0.01f) << "the front bar over the circle";
        EXPECT_COLOR_NEAR(at(img, host, {0.7f, 0, 0}), Color(0.9f, 0.2f, 0.2f, 1), 0.01f) << "the circle over the back";
        EXPECT_COLOR_NEAR(at(img, host, {-2.5f, 0, 0}), Color(0.9f, 0.9f, 0.1f, 1), 0.01f) << "the back";
        EXPECT_COLOR_NEAR(at(img, host, {3.5f, 3, 0}), Color(0.1f, 0.1f, 0.3f, 1), 0.01f) << "the host's background";
        if (probe) {
            EXPECT_EQ(probe->calls, 1);
            // The circle spans x -1..1, y -1..1 of a view 10 high and 160/9 wide.
            float w = 10 * 320.0f / 180;
            EXPECT_NEAR(probe->area.x, 0.5f - 1 / w, 1e-3f);
            EXPECT_NEAR(probe->area.width, 2 / w, 1e-3f);
            EXPECT_NEAR(probe->area.y, 0.4f, 1e-3f);
            EXPECT_NEAR(probe->area.height, 0.2f, 1e-3f);
        }
        EXPECT_EQ(render().stats().cameras, 2);

        // Out of view, the guest draws nothing and its effect does not run; with its host gone
        // it draws in its own place again, background and all.
        engine().find("Circle")->transform().setPosition({40, 0, 0});
        img = frame();
        if (probe) {
            EXPECT_EQ(probe->calls, 1);
        }
        EXPECT_COLOR_NEAR(at(img, host, {3.5f, 3, 0}), Color(0.1f, 0.1f, 0.3f, 1), 0.01f);
        host.object().setActive(false);
        img = frame();
        EXPECT_COLOR_NEAR(img.pixel(10, 10), Color(1, 0, 1, 1), 0.01f);
        EXPECT_EQ(render().pool().outstanding(), 0);
    }
}

}  // namespace render_test
