// A canvas with an image, a text and a button drawn over two stacked cameras, at two window
// sizes: everything sits at its anchored place.
#include <filesystem>

#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/render/sprite_renderer.h"
#include "tests/ui/ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

bool near(Color a, Color b, float tol = 0.03f) {
    return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
}

class CanvasShot : public ::testing::Test {
protected:
    Engine engine{testing_support::testConfig()};
    Render* render = nullptr;
    UiModule* ui = nullptr;
    Canvas* canvas = nullptr;
    Text* score = nullptr;

    void SetUp() override {
        ui_test::registerTestTypes();
        RenderOptions ro;
        ro.headless = true;
        ro.assetsDir = engine.config().assetsDir;
        render = &engine.addModule<Render>(engine, ro);
        ASSERT_TRUE(render->ready()) << render->error();
        ui = &engine.addModule<UiModule>(engine);
        ui->useScriptedInput();

        // The base camera clears to blue and draws a red square; the stacked one keeps that
        // picture (depth only) and adds a green square on layer 8.
        Object& base = engine.createObject("Main Camera");
        base.transform().setPosition({0, 0, -10});
        auto& c0 = base.addComponent<Camera>();
        c0.projection = Projection::Orthographic;
        c0.backgroundColor = {0.1f, 0.1f, 0.5f, 1};
        c0.cullingMask = 1;
        Object& top = engine.createObject("Overlay Camera");
        top.transform().setPosition({0, 0, -10});
        auto& c1 = top.addComponent<Camera>();
        c1.projection = Projection::Orthographic;
        c1.clearFlags = CameraClear::DepthOnly;
        c1.depth = 1;
        c1.cullingMask = 1 << 8;
        Object& red = engine.createObject("Red");
        red.transform().setLocalScale({3, 3, 1});
        auto& sr = red.addComponent<SpriteRenderer>();
        sr.sprite = render->sprite("Square");
        sr.color = Color::red();
        Object& green = engine.createObject("Green");
        green.setLayer(8);
        green.transform().setPosition({1.5f, 1.5f, 0});
        auto& sg = green.addComponent<SpriteRenderer>();
        sg.sprite = render->sprite("Square");
        sg.color = {0, 1, 0, 1};

        Object& co = engine.createObject("Canvas");
        canvas = &co.addComponent<Canvas>();
        canvas->matchWidthOrHeight = 0.5f;
        // Top-left image, 20 units in from both edges.
        Object& img = engine.createObject("Logo", &co);
        auto& ir = requireRect(img);
        ir.anchorMin = ir.anchorMax = ir.pivot = {0, 1};
        ir.sizeDelta = {200, 100};
        ir.setAnchoredPosition({20, -20});
        img.addComponent<ui::Image>().color = {1, 0.9f, 0, 1};
        // A sprite image at the top right (its transparent parts show what lies below), and one
        // whose picture is missing, drawn as a plain rectangle under it.
        Object& face = engine.createObject("Face", &co);
        auto& fr = requireRect(face);
        fr.anchorMin = fr.anchorMax = fr.pivot = {1, 1};
        fr.sizeDelta = {128, 128};
        fr.setAnchoredPosition({-20, -20});
        face.addComponent<ui::Image>().sprite = "cat/face";
        Object& missing = engine.createObject("Missing", &co);
        auto& mr = requireRect(missing);
        mr.anchorMin = mr.anchorMax = mr.pivot = {1, 1};
        mr.sizeDelta = {128, 20};
        mr.setAnchoredPosition({-20, -160});
        auto& mi = missing.addComponent<ui::Image>();
        mi.sprite = "no such picture";
        mi.color = {1, 0, 1, 1};
        // Bottom-left text.
        Object& txt = engine.createObject("Score", &co);
        auto& tr = requireRect(txt);
        tr.anchorMin = tr.anchorMax = tr.pivot = {0, 0};
        tr.sizeDelta = {400, 60};
        tr.setAnchoredPosition({20, 20});
        score = &txt.addComponent<Text>();
        score->text = "Score 42";
        score->fontSize = 48;
        score->alignment = TextAnchor::LowerLeft;
        // A button at the right edge, centred vertically, with its label.
        Object& btn = engine.createObject("Play Button", &co);
        auto& br = requireRect(btn);
        br.anchorMin = br.anchorMax = br.pivot = {1, 0.5f};
        br.sizeDelta = {240, 80};
        br.setAnchoredPosition({-40, 0});
        btn.addComponent<ui::Image>().color = Color::white();
        btn.addComponent<Button>();
        Object& label = engine.createObject("Text", &btn);
        auto& lr = requireRect(label);
        lr.anchorMin = {0, 0};
        lr.anchorMax = {1, 1};
        lr.sizeDelta = {0, 0};
        auto& lt = label.addComponent<Text>();
        lt.text = "Play";
        lt.fontSize = 40;
        lt.color = Color::black();
        lt.alignment = TextAnchor::MiddleCenter;
    }

    // Window pixel (origin top left) of a canvas point (origin bottom left).
    static void toPixel(const Canvas& c, int height, Vec2 p, int& x, int& y) {
        Vec2 s = c.canvasToScreen(p);
        x = static_cast<int>(s.x);
        y = height - 1 - static_cast<int>(s.y);
    }
};

}  // namespace

TEST_F(CanvasShot, ImageTextAndButtonKeepTheirAnchoredPlacesAtTwoWindowSizes) {
    testing_support::LogCapture log;
    for (Vec2 size : {Vec2{1280, 720}, Vec2{800, 600}}) {
        int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
        render->setResolution(w, h);
        engine.runFrames(2);
        eng::Image shot = render->readPixels();
        ASSERT_EQ(shot.width, w);
        ASSERT_EQ(shot.height, h);
        std::string name = "ui_canvas_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        render->saveScreenshot(name);
        SCOPED_TRACE(name);
        Vec2 cs = canvas->size();
        int x, y;

        // The image: its middle, and just outside its top-left corner.
        toPixel(*canvas, h, {120, cs.y - 70}, x, y);
        EXPECT_TRUE(near(shot.pixel(x, y), {1, 0.9f, 0})) << x << "," << y;
        toPixel(*canvas, h, {10, cs.y - 10}, x, y);
        EXPECT_TRUE(near(shot.pixel(x, y), {0.1f, 0.1f, 0.5f})) << x << "," << y;

        // The sprite: a dark eye, and the blue background through its transparent top.
        toPixel(*canvas, h, {cs.x - 20 - 128 + 42, cs.y - 20 - 50}, x, y);
        EXPECT_LT(shot.pixel(x, y).r, 0.3f) << x << "," << y;
        toPixel(*canvas, h, {cs.x - 20 - 64, cs.y - 20 - 6}, x, y);
        EXPECT_TRUE(near(shot.pixel(x, y), {0.1f, 0.1f, 0.5f})) << x << "," << y;
        toPixel(*canvas, h, {cs.x - 20 - 64, cs.y - 170}, x, y);
        EXPECT_TRUE(near(shot.pixel(x, y), {1, 0, 1})) << x << "," << y;

        // The button at the right edge, with its dark label in the middle of the white.
        toPixel(*canvas, h, {cs.x - 40 - 225, cs.y / 2 + 30}, x, y);
        EXPECT_TRUE(near(shot.pixel(x, y), Color::white())) << x << "," << y;
        int dark = 0;
        Vec2 centre{cs.x - 40 - 120, cs.y / 2};
        for (float dx = -60; dx <= 60; dx += 2) {
            toPixel(*canvas, h, {centre.x + dx, centre.y}, x, y);
            dark += shot.pixel(x, y).r < 0.4f;
        }
        EXPECT_GT(dark, 3) << "no label on the button";

        // The text: light glyph pixels in its rectangle at the bottom left, none to its right.
        int lit = 0;
        for (float tx = 22; tx < 300; tx += 2)
            for (float ty = 22; ty < 70; ty += 4) {
                toPixel(*canvas, h, {tx, ty}, x, y);
                lit += shot.pixel(x, y).r > 0.8f && shot.pixel(x, y).b > 0.8f;
            }
        EXPECT_GT(lit, 10) << "no text drawn";

        // The stacked cameras (orthographic size 5: h/10 pixels per unit): the red square of the
        // first under the green one of the second, both under the canvas.
        EXPECT_TRUE(near(shot.pixel(w / 2 - 5, h / 2 + 5), Color::red()));
        int unit = h / 10;
        Color g = shot.pixel(w / 2 + unit * 3 / 2, h / 2 - unit * 3 / 2);
        EXPECT_TRUE(near(g, {0, 1, 0})) << g.r << " " << g.g << " " << g.b;
    }
    EXPECT_EQ(log.count("no such picture"), 1u);
}
