// Screen-space drawing for the UI (overlay passes, quads, clipping) and text layout and caching.
#include "engine/render/text.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

using eng::Color;
using eng::Rect;

// Pixel (x from the left, y from the bottom) of an image whose rows run top first.
Color screenPixel(const eng::Image& img, int x, int y) { return img.pixel(x, img.height - 1 - y); }

// The callbacks are registered in the reverse of the order they must run in, so registration order
// cannot produce the expected result. The phase outranks the number: Immediate at -5 still runs
// after Canvas at 10, and the number sorts only within a phase.
TEST_F(RenderFixture, OverlayPassesDrawAfterTheCamerasCanvasFirstThenImmediate) {
    camera("Camera", {0, 0, 1, 1});
    sprite("World", "Square", {0, 0, 0}, 20, {0, 1, 0, 1}, 1000);  // covers the screen
    std::vector<std::string> order;
    render().addOverlay(eng::OverlayPhase::Immediate, -5, [&](eng::ScreenCanvas& c) {
        order.push_back("immediate");
        c.drawQuad({0, 0, 50, 50}, nullptr, {0, 0, 1, 1}, {1, 1, 0, 1});
    });
    // The handle is kept because this pass is removed later. It draws nothing and is seen only
    // through the order list.
    int late = render().addOverlay(eng::OverlayPhase::Canvas, 10, [&](eng::ScreenCanvas&) { order.push_back("canvas 10"); });
    render().addOverlay(eng::OverlayPhase::Canvas, 0, [&](eng::ScreenCanvas& c) {
        order.push_back("canvas 0");
        EXPECT_EQ(c.width(), 320);
        EXPECT_EQ(c.height(), 180);
        c.drawQuad({0, 0, 100, 40}, nullptr, {0, 0, 1, 1}, {1, 0, 0, 1});
    });
    eng::Image img = frame();
    EXPECT_EQ(order, (std::vector<std::string>{"canvas 0", "canvas 10", "immediate"}));
    // Pixels from the lower-left corner: the quads sit bottom left, the immediate one over the canvas one.
    EXPECT_COLOR_NEAR(screenPixel(img, 25, 25), Color(1, 1, 0, 1), 0.01f);
    // x 75 is inside the red quad's 100 but past the yellow quad's 50. The next two probes leave
    // the red quad too, above its height of 40 and right of its width, and must find the sprite
    // untouched.
    EXPECT_COLOR_NEAR(screenPixel(img, 75, 20), Color(1, 0, 0, 1), 0.01f);
    EXPECT_COLOR_NEAR(screenPixel(img, 75, 60), Color(0, 1, 0, 1), 0.01f);
    EXPECT_COLOR_NEAR(screenPixel(img, 150, 20), Color(0, 1, 0, 1), 0.01f);

    render().removeOverlay(late);
    // The callbacks append on every frame, so the first frame's entries have to go before the
    // second is compared.
    order.clear();
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"canvas 0", "immediate"}));
}

TEST_F(RenderFixture, CanvasQuadsUseTexturesTintsAndNestedClipRectangles) {
    camera("Camera", {0, 0, 0, 1});
    eng::Image pic(2, 1);
    pic.setPixel(0, 0, {1, 1, 1, 1});
    pic.setPixel(1, 0, {0.5f, 0.5f, 0.5f, 1});
    // Point filtering keeps the two texels as flat halves: stretched over 200 pixels, white fills
    // x 0..100 and grey 100..200. The callback uses the raw pointer when the frame is drawn, so
    // tex must still be alive then.
    auto tex = eng::makeAsset<eng::Texture>(pic, eng::TextureFilter::Point);
    render().addOverlay(eng::OverlayPhase::Canvas, 0, [&](eng::ScreenCanvas& c) {
        c.drawQuad({0, 100, 200, 40}, tex.get(), {0, 0, 1, 1}, {1, 0, 0, 1});
        c.pushClip({0, 0, 120, 180});
        c.pushClip({50, 0, 200, 50});  // intersected with the outer one: 50..120
        c.drawQuad({0, 0, 320, 50}, nullptr, {0, 0, 1, 1}, {0, 1, 0, 1});
        c.popClip();
        c.popClip();
        c.drawQuad({300, 160, 20, 20}, nullptr, {0, 0, 1, 1}, {0, 0, 1, 1});
    });
    eng::Image img = frame();
    EXPECT_COLOR_NEAR(screenPixel(img, 50, 120), Color(1, 0, 0, 1), 0.01f);    // white texel, red tint
    // The tint multiplies the texel: grey 0.5 times red 1 gives 0.5, and the tint's zero green and
    // blue remove the rest.
    EXPECT_COLOR_NEAR(screenPixel(img, 150, 120), Color(0.5f, 0, 0, 1), 0.01f);
    EXPECT_COLOR_NEAR(screenPixel(img, 40, 20), Color(0, 0, 0, 1), 0.01f);     // clipped away
    EXPECT_COLOR_NEAR(screenPixel(img, 60, 20), Color(0, 1, 0, 1), 0.01f);
    // x 130 lies within the inner rectangle's own 50..250 but beyond the outer one's 120, so it
    // would turn green if the inner clip replaced the outer instead of being intersected with it.
    EXPECT_COLOR_NEAR(screenPixel(img, 130, 20), Color(0, 0, 0, 1), 0.01f);
    EXPECT_COLOR_NEAR(screenPixel(img, 310, 170), Color(0, 0, 1, 1), 0.01f);  // clipping ended
}

// Bounding box of pixels brighter than the background (x, y from the lower left).
Rect inkBox(const eng::Image& img) {
    // The box starts inside out, so the first bright pixel sets all four edges. Only the red
    // channel is tested, so ink without red is not seen.
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (screenPixel(img, x, y).r > 0.5f) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // x1 is still -1 only when no pixel was bright.
    if (x1 < 0) return {};
    // Both end pixels count, hence the + 1: ink in columns 20 to 29 is 10 wide.
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
}

TEST_F(RenderFixture, TextIsPlacedInItsRectangleByAlignment) {
    camera("Camera", {0, 0, 0, 1});
    eng::TextStyle style;
    style.size = 20;
    std::string text = "Level 3";
    const Rect box{20, 20, 280, 140};
    struct Case {
        eng::TextAlign align;
        int col, row;  // 0 left/bottom, 1 centre, 2 right/top
    } cases[] = {{eng::TextAlign::UpperLeft, 0, 2},  {eng::TextAlign::MiddleCenter, 1, 1},
                 {eng::TextAlign::LowerRight, 2, 0}, {eng::TextAlign::UpperRight, 2, 2},
                 {eng::TextAlign::LowerLeft, 0, 0}};
    int overlay = 0;
    for (const Case& c : cases) {
        // Only one text may be on screen, or inkBox would span the old and the new one. The first
        // pass hands over 0, before this test has added an overlay.
        render().removeOverlay(overlay);
        style.align = c.align;
        overlay = render().addOverlay(eng::OverlayPhase::Canvas, 0,
                                      [&](eng::ScreenCanvas& sc) { sc.drawText(box, text, style); });
        Rect ink = inkBox(frame());
        // Stops here if little or nothing was drawn, since the position checks below would then
        // mean nothing.
        ASSERT_GT(ink.width, 40) << static_cast<int>(c.align);
        float cx = ink.center().x, cy = ink.center().y;
        EXPECT_TRUE(box.contains({ink.x, ink.y}) && box.contains({ink.xMax() - 1, ink.yMax() - 1}));
        // The margins allow for the blank space around glyphs. The box spans x 20..300 and y
        // 20..160, so right-aligned ink must end beyond 294, top-aligned ink above 152, and
        // centred ink must have its middle within 4 of x 160 and 6 of y 90.
        if (c.col == 0) {
            EXPECT_LT(ink.x - box.x, 6);
        }
        if (c.col == 1) {
            EXPECT_NEAR(cx, box.center().x, 4);
        }
        if (c.col == 2) {
            EXPECT_LT(box.xMax() - ink.xMax(), 6);
        }
        if (c.row == 0) {
            EXPECT_LT(ink.y - box.y, 8);
        }
        if (c.row == 1) {
            EXPECT_NEAR(cy, box.center().y, 6);
        }
        if (c.row == 2) {
            EXPECT_LT(box.yMax() - ink.yMax(), 8);
        }
    }
}

TEST_F(RenderFixture, TextWrapsAtTheRectangleWidthAndIsCachedPerString) {
    eng::Fonts& fonts = render().fonts();
    eng::TextStyle style;
    style.size = 18;
    std::string longText = "The quick brown cat jumps over the lazy box again and again";
    eng::Vec2 oneLine = fonts.measure(longText, style, 0);
    eng::Vec2 wrapped = fonts.measure(longText, style, 120);
    EXPECT_LE(wrapped.x, 120);
    EXPECT_GT(wrapped.y, oneLine.y * 3);
    EXPECT_GT(fonts.lineHeight(style), 15);

    // Empties the cache so that the counts below include only the layouts made from here on.
    fonts.clear();
    const eng::TextImage* a = fonts.layout("Score", style);
    const eng::TextImage* again = fonts.layout("Score", style);
    EXPECT_EQ(a, again);
    EXPECT_EQ(fonts.cachedCount(), 1u);
    eng::TextStyle red = style;
    red.color = {1, 0, 0, 1};  // the colour is applied when drawn: same picture
    EXPECT_EQ(fonts.layout("Score", red), a);
    fonts.layout("Score!", style);
    eng::TextStyle big = style;
    big.size = 30;
    fonts.layout("Score", big);
    // The three are "Score" at 18, "Score!" at 18 and "Score" at 30; the repeat and the red style
    // added none.
    EXPECT_EQ(fonts.cachedCount(), 3u);
    EXPECT_EQ(fonts.layout("", style), nullptr);
}

TEST_F(RenderFixture, AMissingFontIsLoggedOnceAndDrawsNothing) {
    testing_support::LogCapture log;
    eng::TextStyle style;
    style.font = "NoSuchFont";
    EXPECT_EQ(render().fonts().layout("Hi", style), nullptr);
    EXPECT_EQ(render().fonts().layout("Ho", style), nullptr);
    style.font = "../../etc/passwd";
    EXPECT_EQ(render().fonts().layout("Hi", style), nullptr);
    // Two different strings asked for this font, so the report is made per font name, not per
    // text. The second name adds the other error.
    EXPECT_EQ(log.count("NoSuchFont"), 1u);
    EXPECT_EQ(log.count(eng::LogKind::Error), 2u);
    EXPECT_TRUE(render().fonts().available("DejaVuSans-Bold"));
}

TEST_F(RenderFixture, AHugeTextIsLaidOutOnlyUpToTheBoundWithOneLine) {
    camera();
    eng::Object& o = engine().createObject("Wall Of Text");
    auto& t = o.addComponent<eng::TextRenderer>();
    t.text = std::string(1000000, 'a');
    // A space in every eighth place makes words of seven letters, giving the wrapping places to
    // break.
    for (size_t i = 7; i < t.text.size(); i += 8) t.text[i] = ' ';
    t.style.size = 12;
    t.width = 8.0f;
    t.height = 8.0f;
    eng::Fonts& fonts = render().fonts();
    testing_support::LogCapture log;
    // The counter is a running total, so each check compares it with a reading taken just before.
    const size_t before = fonts.laidOutBytes();
    for (int i = 0; i < 3; ++i) frame();
    // Laid out once (then cached), and only up to the bound: the work does not grow with the text.
    EXPECT_EQ(fonts.laidOutBytes() - before, eng::Fonts::kMaxTextBytes);
    EXPECT_EQ(log.count("bytes; only its first 8192 are laid out"), 1u);
    EXPECT_EQ(log.count("holds 1000000 bytes"), 1u);

    // A cut never splits a character: two-byte letters stop at an even count.
    const std::string wide = [] {
        std::string s;
        for (int i = 0; i < 9000; ++i) s += i % 10 == 9 ? " " : "\xc3\xa9";  // "é"
        return s;
    }();
    const size_t mid = fonts.laidOutBytes();
    eng::TextStyle style;
    style.size = 10;
    fonts.layout(wide, style, 2000);
    // Ten characters take 19 bytes here, nine letters and a space. With a bound of 8192, 431 such
    // groups end at 8189 and the second letter after them occupies bytes 8191 and 8192, so the cut
    // has to step back to 8191.
    const size_t cut = fonts.laidOutBytes() - mid;
    EXPECT_LE(cut, eng::Fonts::kMaxTextBytes);
    EXPECT_GE(cut, eng::Fonts::kMaxTextBytes - 1);
    // In UTF-8 the second and later bytes of a character have 10 as their top bits, which this
    // mask picks out.
    EXPECT_NE(static_cast<unsigned char>(wide[cut]) & 0xC0, 0x80u) << "the cut is at a character's start";
    // Texts within the bound are laid out whole, with no line.
    const size_t small = fonts.laidOutBytes();
    fonts.layout("Level 1-1", style);
    EXPECT_EQ(fonts.laidOutBytes() - small, 9u);
    // One line came from the huge text and one from the two-byte text; the short one added none.
    EXPECT_EQ(log.count("are laid out"), 2u);
}

}  // namespace
}  // namespace render_test
