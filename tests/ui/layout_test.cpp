// Rectangle layout in canvas units and the canvas scale from the reference resolution.
#include "tests/ui/ui_fixture.h"

using namespace eng;
using namespace eng::ui;
using ui_test::UiFixture;

// Checks placeRect without an engine. The pivot lands at the anchor point plus the position, in
// parent coordinates, and the local rectangle is given relative to that pivot. For the top-left
// case the anchor is (-640, 360), so adding (20, -10) gives (-620, 350). Where the anchors are
// apart, the size is added to the span between them: 1280 - 40 = 1240 wide with margins.
TEST(RectLayout, AnchorsPivotSizeAndPositionPlaceTheRectangle) {
    Rect parent{-640, -360, 1280, 720};  // a canvas, pivot at its centre
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, size, pos;
        Vec2 expectPivot;
        Rect expectLocal;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 50}, {0, 100}, {0, 100}, {-100, -25, 200, 50}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {100, 40}, {20, -10}, {-620, 350}, {0, -40, 100, 40}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {0, 0}, {-620, -350, 1240, 700}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 10}, {0, -350}, {-640, 0, 1280, 80}},
        {"right edge, pivot right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {300, 100}, {-10, 0}, {630, 0}, {-300, -50, 300, 100}},
    };
    for (const Case& c : cases) {
        RectPlacement p = placeRect(parent, c.anchorMin, c.anchorMax, c.pivot, c.size, c.pos);
        EXPECT_EQ(p.pivotPosition, c.expectPivot) << c.what;
        EXPECT_EQ(p.local, c.expectLocal) << c.what;
    }
}

// A match of 0 takes the width ratio and 1 the height ratio. The blend between them multiplies
// powers instead of averaging: 2560x360 has the ratios 2 and 0.5, and halfway gives 1, not 1.25.
// An empty screen falls back to 1.
TEST(RectLayout, CanvasScaleBlendsWidthAndHeightRatios) {
    Vec2 ref{1280, 720};
    struct Case {
        Vec2 screen;
        float match, expected;
    } cases[] = {
        {{1280, 720}, 0.0f, 1.0f},  {{2560, 1440}, 0.5f, 2.0f}, {{640, 720}, 0.0f, 0.5f},
        {{640, 720}, 1.0f, 1.0f},   {{2560, 360}, 0.5f, 1.0f},  {{1024, 768}, 1.0f, 768.0f / 720.0f},
        {{1024, 768}, 7.0f, 768.0f / 720.0f},  // the factor is kept in 0..1
        {{0, 0}, 0.5f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(canvasScaleFactor(c.screen, ref, c.match), c.expected, 1e-5f) << c.screen.x << "x" << c.screen.y;
}

TEST_F(UiFixture, NestedRectanglesFollowScaleAndRotationOfTheirParents) {
    Object& panel = engine.createObject("Panel", canvasObject);
    auto& pr = requireRect(panel);
    pr.sizeDelta = {400, 200};
    pr.setAnchoredPosition({100, 50});
    panel.transform().setLocalScale({2, 2, 1});
    Object& child = engine.createObject("Child", &panel);
    auto& cr = requireRect(child);
    cr.anchorMin = cr.anchorMax = {1, 1};  // the panel's top-right corner
    cr.sizeDelta = {20, 20};
    ui->setScreenSize({2560, 1440});  // canvas scale 2 at match 0
    ui->layout();
    // The canvas measures itself in its own units, so doubling the window doubles the scale and
    // leaves the size unchanged.
    EXPECT_EQ(canvas->size(), (Vec2{1280, 720}));
    // Canvas centre (640, 360) + (100, 50) + 2 * (200, 100).
    EXPECT_EQ(cr.canvasPosition(), (Vec2{1140, 610}));

    panel.transform().setLocalRotation(Quat::euler(0, 0, 90));
    ui->layout();
    // The corner offset (200, 100) turned a quarter left is (-100, 200), doubled.
    EXPECT_NEAR(cr.canvasPosition().x, 640 + 100 - 200, 1e-3f);
    EXPECT_NEAR(cr.canvasPosition().y, 360 + 50 + 400, 1e-3f);
    // A point of the window lands where the rotated child is drawn.
    EXPECT_EQ(ui->raycast({540 * 2, 810 * 2}), nullptr);  // the child has no graphic
    // layout() is not called again before the next raycast, which must still find the new graphic.
    child.addComponent<Image>();
    // raycast takes window pixels, hence canvas (540, 810) times the scale of 2. The point is
    // above the 720-unit canvas and still hits, so the canvas edge does not cut off graphics.
    EXPECT_EQ(ui->raycast({540 * 2, 810 * 2}), &child);
}

TEST_F(UiFixture, AWindowResizeKeepsCornerAnchoredElementsInTheirCorners) {
    auto& b = addControl<Button>("Pause Button", {-20, -20}, {60, 60});
    auto& r = *b.object().getComponent<UiRect>();
    // The offset (-20, -20) given to addControl is kept when the anchors change, and now counts
    // from the top-right corner.
    r.anchorMin = r.anchorMax = {1, 1};
    r.pivot = {1, 1};
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{800, 600}}) {
        ui->setScreenSize(screen);
        ui->layout();
        // Read after layout(), because the scale follows the new screen size.
        float s = canvas->scaleFactor();
        // The local origin is the pivot, here the button's own top-right corner.
        Vec2 topRight = r.toCanvas().apply({0, 0}) * s;
        EXPECT_NEAR(topRight.x, screen.x - 20 * s, 1e-2f);
        EXPECT_NEAR(topRight.y, screen.y - 20 * s, 1e-2f);
        // The button covers 20 to 80 units in from the corner on both axes, so 40 is inside at
        // each size.
        EXPECT_EQ(ui->raycast({screen.x - 40 * s, screen.y - 40 * s}), &b.object());
    }
}

TEST_F(UiFixture, ACanvasInsideACanvasIsLaidOutOnceOnItsOwn) {
    Object& inner = engine.createObject("Pause Canvas", canvasObject);
    inner.addComponent<Canvas>().sortingOrder = 3;
    Object& img = engine.createObject("Dim", &inner);
    requireRect(img).sizeDelta = {50, 50};
    img.addComponent<ui::Image>();
    ui->layout();
    size_t listed = 0;
    for (const CanvasLayout& l : ui->layouts())
        for (const PlacedGraphic& g : l.graphics) listed += &g.graphic->object() == &img;
    EXPECT_EQ(listed, 1u);
    // Layouts are ordered back to front, so the canvas with the higher sortingOrder comes last.
    EXPECT_EQ(ui->layouts().back().canvas, inner.getComponent<Canvas>());
    EXPECT_EQ(ui->raycast({640, 360}), &img);
}
