// The level select's colours: the fade per physics step toward the current world's pair, the
// quick return to the start colours, the camera rule, the packs' greys and the frozen hidden
// canvas. Steps are made by calling the fade step directly where exact counts matter.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "tests/menus/level_select/level_select_fixture.h"

namespace {

using level_select_test::LevelSelect;

void expectNear(eng::Color a, eng::Color b, float tolerance, const char* what) {
    EXPECT_NEAR(a.r, b.r, tolerance) << what;
    EXPECT_NEAR(a.g, b.g, tolerance) << what;
    EXPECT_NEAR(a.b, b.b, tolerance) << what;
    EXPECT_NEAR(a.a, b.a, tolerance) << what;
}

eng::Color partWay(eng::Color from, eng::Color to, float f) { return from + (to - from) * f; }

float distance(eng::Color a, eng::Color b) {
    eng::Color d = a - b;
    return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
}

eng::Camera& camera(LevelSelect& ls) { return *ls.any("Main Camera")->getComponent<eng::Camera>(); }

TEST(UIColors, ChoosingWorldThreeFadesEveryGraphicTowardItsPair) {
    LevelSelect ls;
    ls.open();
    ASSERT_GT(ls.enter(), 0);
    ls.g.click("World 3 Button");
    game::UIColors& c = *ls.colors();
    c.onStep();  // takes world 3's pair as its targets
    const eng::Color primary{0.07f, 0.794f, 0.55f, 1}, secondary{0.055f, 0.6f, 0.25f, 1};
    expectNear(c.currentColor, primary, 0, "target");
    expectNear(c.currentColorSecondary, secondary, 0, "secondary target");
    const char* primaries[] = {"Level 4/face", "Companion Level 2/face", "Reset Level 10/face", "World 9 Button/face",
                               "World 2 Companion Button/face", "Level Pack 2 Button/face"};
    const char* secondaries[] = {"World List", "World List Companion", "World List Reset", "Pack List"};
    auto face = [&](const char* id) {
        // Faces are the first image child of each button.
        std::string button(id, std::string_view(id).find('/'));
        return ls.any(button + " Face")->getComponent<eng::ui::Image>();
    };
    std::vector<eng::Color> before;
    for (const char* id : primaries) before.push_back(face(id)->color);
    std::vector<eng::Color> beforeSecondary;
    for (const char* name : secondaries) beforeSecondary.push_back(ls.imageColor(name));
    const eng::Color hillBefore = ls.any("Primary Color 2")->getComponent<eng::SpriteRenderer>()->color;

    for (int i = 0; i < 50; ++i) c.onStep();
    const float f = 1.0f - std::pow(0.985f, 50.0f);  // one second of steps: about half the way
    for (size_t i = 0; i < std::size(primaries); ++i)
        expectNear(face(primaries[i])->color, partWay(before[i], primary, f), 1e-4f, primaries[i]);
    for (size_t i = 0; i < std::size(secondaries); ++i)
        expectNear(ls.imageColor(secondaries[i]), partWay(beforeSecondary[i], secondary, f), 1e-4f, secondaries[i]);
    expectNear(ls.any("Primary Color 2")->getComponent<eng::SpriteRenderer>()->color, partWay(hillBefore, primary, f),
               1e-4f, "hill");
}

TEST(UIColors, LeavingReturnsToTheStartColoursWithinSixSteps) {
    LevelSelect ls;
    ls.open();
    ASSERT_GT(ls.enter(), 0);
    ls.g.runFrames(120);  // well on the way to world 1's colours
    game::UIColors& c = *ls.colors();
    const eng::Color start = c.startColor, startSecondary = c.startColorSecondary;
    EXPECT_NE(distance(start, c.currentColor), 0.0f);
    c.changeBackgroundColor = false;  // as the exit leaves them
    c.fadeToDefault = true;
    c.onStep();  // the start pair and the quick rate from here on
    EXPECT_EQ(game::UIColors::fadeSpeed, 0.6f);
    const float face0 = distance(ls.imageColor("Level 1 Face"), start);
    const float list0 = distance(ls.imageColor("World List"), startSecondary);
    ASSERT_GT(face0, 0.05f);
    for (int i = 0; i < 6; ++i) c.onStep();
    EXPECT_LE(distance(ls.imageColor("Level 1 Face"), start), 0.01f * face0);
    EXPECT_LE(distance(ls.imageColor("World List"), startSecondary), 0.01f * list0);
    // While the pack row's background still differs, the camera turns black at once.
    EXPECT_EQ(camera(ls).backgroundColor, eng::Color::black());
}

TEST(UIColors, CameraFollowsOnlyWhileThePackBackgroundDiffers) {
    LevelSelect ls;
    ls.open();
    ASSERT_GT(ls.enter(), 0);
    game::UIColors& c = *ls.colors();
    c.onStep();
    const eng::Color odd{0.3f, 0.1f, 0.5f, 1};
    camera(ls).backgroundColor = odd;
    ls.any("Pack List")->getComponent<eng::ui::Image>()->color = c.currentColorSecondary;
    c.onStep();
    EXPECT_EQ(camera(ls).backgroundColor, odd) << "whatever changeBackgroundColor says";

    ls.any("Pack List")->getComponent<eng::ui::Image>()->color = eng::Color::white();
    c.changeBackgroundColor = false;
    c.onStep();
    expectNear(camera(ls).backgroundColor, partWay(odd, eng::Color::black(), 0.03f), 1e-6f, "toward black at 2t");
    c.changeBackgroundColor = true;
    const eng::Color before = camera(ls).backgroundColor;
    c.onStep();
    expectNear(camera(ls).backgroundColor, partWay(before, c.currentColorSecondary, 0.015f), 1e-6f,
               "toward the secondary at t");
}

TEST(UIColors, PacksUseTheGreysAndTheirFirstWorld) {
    LevelSelect ls({.main = 89});
    ls.open();
    ASSERT_GT(ls.enter(), 0);
    ls.g.click("World 5 Button");
    game::UIColors& c = *ls.colors();
    const eng::Color grey{0.176f, 0.176f, 0.176f, 1}, greySecondary{0.353f, 0.353f, 0.353f, 1};
    for (int pack : {1, 2}) {
        SCOPED_TRACE(pack);
        ls.menu().pack = 0;
        ls.menu().world = 5;
        c.onStep();
        expectNear(c.currentColor, {0.527f, 0.33f, 0.735f, 1}, 0, "world 5");
        ls.menu().pack = pack;
        c.onStep();
        EXPECT_EQ(ls.menu().world, pack == 1 ? 10 : 40);
        EXPECT_EQ(c.currentColor, grey);
        EXPECT_EQ(c.currentColorSecondary, greySecondary);
    }
    // The later phases keep the greys (taken while the world was the first phase).
    ls.menu().pack = 1;
    ls.menu().world = 20;
    c.currentColor = eng::Color::white();
    c.onStep();
    EXPECT_EQ(c.currentColor, eng::Color::white()) << "no pair for phase 2: the targets stay";
    EXPECT_EQ(ls.menu().world, 20);
}

TEST(UIColors, HiddenCanvasFreezesEveryColour) {
    LevelSelect ls;
    ls.open();
    ASSERT_GT(ls.enter(), 0);
    ls.g.runFrames(20);
    ls.canvas()->setActive(false);  // halfway through a fade
    const eng::Color face = ls.imageColor("Level 3 Face");
    const eng::Color hill = ls.any("Primary Color 3")->getComponent<eng::SpriteRenderer>()->color;
    const eng::Color sky = camera(ls).backgroundColor;
    ls.g.runFrames(120);
    EXPECT_EQ(ls.imageColor("Level 3 Face"), face);
    EXPECT_EQ(ls.any("Primary Color 3")->getComponent<eng::SpriteRenderer>()->color, hill);
    EXPECT_EQ(camera(ls).backgroundColor, sky);
}

}  // namespace
