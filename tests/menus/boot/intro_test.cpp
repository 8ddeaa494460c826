// The intro: the cover's fades and their timing, the two end paths, the frame-rate target.
#include <gtest/gtest.h>

#include "engine/render/render.h"
#include "engine/ui/graphic.h"
#include "game/menus/boot/logo_script.h"
#include "game/menus/boot/screen_fade.h"
#include "tests/support/game_road.h"

namespace {

// Plays the intro and checks the cover's fades, the ways to the main menu and the frame-rate
// target per platform. Tests fetch components by object name and then count frames, since the
// timing is itself under test. References into the intro hold only as long as its objects do, so
// the first test keeps the canvas alive before the menu loads. Another test puts the same
// components in a different scene to show that they load nothing there.
eng::ui::Image& cover(road::TestGame& g) {
    eng::Object* o = g.find("Cover");
    EXPECT_NE(o, nullptr);
    return *o->getComponent<eng::ui::Image>();
}

TEST(Intro, CoverFadesInHoldsFadesOutAndLoadsTheMenu) {
    road::TestGame g;
    g.start("Intro");
    eng::ui::Image& image = cover(g);
    EXPECT_EQ(image.color, eng::Color::black()) << "opaque black at creation";
    // Fade-in: one step of 0.01 per frame; the check after step 101 ends it.
    int clearAt = g.runUntil([&] { return image.color.a <= 0.0f; }, 200);
    EXPECT_EQ(clearAt, 101);
    // The fade may stop slightly below zero, so the hold is compared with this value and not with
    // 0.
    float before = image.color.a;
    g.runFrames(60);
    EXPECT_EQ(image.color.a, before) << "holds";

    // The intro's canvas is kept through the load, so its end state can be read in the menu.
    g.e().keepAlive(*g.find("Canvas"));
    auto* fadeAway = g.find("Fade Away")->getComponent<eng::ui::Image>();
    auto* text = g.find("Text")->getComponent<eng::ui::Text>();
    EXPECT_FALSE(text->enabled());
    const int total = g.runUntilScene("Main Menu", 700);
    ASSERT_GT(total, 0);
    // runUntilScene counts from its own call, so the 101 fade-in frames and the 60 held ones are
    // added to get the frame since the start.
    const int menuFrame = clearAt + 60 + total;
    EXPECT_GE(menuFrame, 530);
    EXPECT_LE(menuFrame, 545);
    EXPECT_EQ(fadeAway->color, eng::Color::black());
    EXPECT_TRUE(text->enabled());
    const float alphaAtEnd = image.color.a;
    // Alpha is not clamped at 1; a fade that stopped at opaque would fail here.
    EXPECT_GT(alphaAtEnd, 5.0f) << "the fade-out runs all 255 steps, past opaque";
}

TEST(Intro, LogoEndsTheIntroAtOnceOnlyInTheIntro) {
    road::TestGame g;
    g.start("Intro");
    g.runFrames(2);
    auto* logo = g.find("Logo")->getComponent<game::LogoScript>();
    ASSERT_NE(logo, nullptr);
    logo->EndIntro();
    // The menu comes after about three frames instead of over 500, so the fade cannot have caused
    // this load.
    g.runFrames(1);
    EXPECT_EQ(g.scene(), "Main Menu");

    // Elsewhere neither the logo nor a whole fade loads anything.
    road::TestGame other;
    other.start("Game");
    eng::Object& o = other.e().createObject("Cover Elsewhere");
    o.addComponent<eng::ui::Image>();
    o.addComponent<game::ScreenFade>();
    auto& stray = other.e().createObject("Logo Elsewhere").addComponent<game::LogoScript>();
    other.runFrames(2);
    stray.EndIntro();
    // Longer than the 545 frames allowed for the whole intro, so a load tied to the end of the
    // fade would have happened by now.
    other.runFrames(620);
    EXPECT_EQ(other.scene(), "Game");
    EXPECT_GT(o.getComponent<eng::ui::Image>()->color.a, 5.0f) << "the fade ran to its end";
}

TEST(Intro, FrameRateTargetIs120OffPhonesAndTablets) {
    struct Case {
        const char* platform;
        // Whether the intro is expected to write its own target on this platform.
        bool set;
    };
    for (Case c : {Case{"linux", true}, Case{"windows:store", true}, Case{"android-phone", false},
                   Case{"ios-tablet", false}}) {
        SCOPED_TRACE(c.platform);
        road::TestGame g({.platform = c.platform, .draw = true});
        auto* render = g.e().module<eng::Render>();
        ASSERT_NE(render, nullptr);
        // A value the intro does not use: finding 30 afterwards shows that the target was left
        // alone.
        render->setTargetFrameRate(30);
        g.start("Intro");
        g.runFrames(2);
        EXPECT_EQ(render->display().targetFrameRate, c.set ? 120 : 30);
    }
}

}  // namespace
