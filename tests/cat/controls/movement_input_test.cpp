// The frame routine's movement: the keyboard's tie-breaks, the start force and the velocity reset
// of a direction press, and the controller axis.
#include <gtest/gtest.h>

#include "tests/cat/controls/dispatcher_fixture.h"

namespace {

using dispatcher_test::DispatcherTest;
using dispatcher_test::Level;
using eng::InputFrame;
using eng::Key;
using game::PlayerLiquidControl;

constexpr auto kLeft = &PlayerLiquidControl::goLeft;
constexpr auto kRight = &PlayerLiquidControl::goRight;

// Keys pressed and released frame by frame, with the directions expected on all nine bodies after
// each frame (1 set, 0 clear).
struct Step {
    InputFrame input;
    int left, right;
};
struct Script {
    const char* name;
    std::vector<Step> steps;
};

TEST_F(DispatcherTest, KeyboardTieBreaks) {
    const Script scripts[] = {
        {"both from rest: left wins, right does nothing while left is held",
         {{InputFrame().press(Key::LeftArrow).press(Key::RightArrow), 1, 0}, {InputFrame(), 1, 0}}},
        {"right held, then left pressed: the cat keeps going right",
         {{InputFrame().press(Key::RightArrow), 0, 1}, {InputFrame().press(Key::LeftArrow), 0, 1}, {InputFrame(), 0, 1}}},
        {"left released while right is held: right takes over in the next frame",
         {{InputFrame().press(Key::LeftArrow).press(Key::D), 1, 0},
          {InputFrame().release(Key::LeftArrow), 0, 0},
          {InputFrame(), 0, 1}}},
        {"secondary keys drive the same way", {{InputFrame().press(Key::A), 1, 0}, {InputFrame().release(Key::A), 0, 0}}},
    };
    for (const Script& s : scripts) {
        SCOPED_TRACE(s.name);
        Level l;
        l.load("Game");
        l.frames(3);
        int n = 0;
        for (const Step& st : s.steps) {
            l.frame(st.input);
            EXPECT_EQ(l.allOf(kLeft), st.left) << "after frame " << n;
            EXPECT_EQ(l.allOf(kRight), st.right) << "after frame " << n;
            ++n;
        }
    }
}

// A press zeroes every body's horizontal speed in its frame (the release of the other direction)
// and adds, once, a start force of 0.5 against the new direction: with the start force switched
// off the cat's mean horizontal speed one step later differs by exactly that force's share.
TEST_F(DispatcherTest, DirectionPressResetsVelocityAndAddsStartForce) {
    auto meanVxAfterPress = [](float startForce, Key key, bool& zeroed) {
        Level l;
        l.load("Game", {.floor = false});
        l.frames(2);
        game::UniversalControls::startForce = startForce;
        for (int i = 0; i < 9; ++i) l.rb(i).setVelocity({3.0f, l.rb(i).velocity().y});
        l.frame(InputFrame().press(key));
        zeroed = true;
        for (int i = 0; i < 9; ++i) zeroed = zeroed && l.rb(i).velocity().x == 0.0f;
        l.e().runFrame(0.02);  // exactly one physics step
        float sum = 0.0f;
        for (int i = 0; i < 9; ++i) sum += l.rb(i).velocity().x;
        return std::pair(sum / 9.0f, l.rb(0).mass());
    };
    for (Key key : {Key::LeftArrow, Key::RightArrow}) {
        SCOPED_TRACE(key == Key::LeftArrow ? "left" : "right");
        bool zeroedWith = false, zeroedWithout = false;
        auto [with, mass] = meanVxAfterPress(0.5f, key, zeroedWith);
        auto [without, mass2] = meanVxAfterPress(0.0f, key, zeroedWithout);
        EXPECT_TRUE(zeroedWith);
        EXPECT_TRUE(zeroedWithout);
        // Starting left pushes right (+), starting right pushes left (-).
        const float expected = (key == Key::LeftArrow ? 0.5f : -0.5f) * 0.02f / mass;
        EXPECT_NEAR(with - without, expected, std::abs(expected) * 0.1f);
    }
}

TEST_F(DispatcherTest, ControllerAxis) {
    Level l;
    l.load("Game");
    l.frames(3);
    auto& c = l.controls();

    l.frame(InputFrame().setStick(-0.8f));
    EXPECT_TRUE(c.usingController);
    EXPECT_EQ(l.allOf(kLeft), 1);

    // The axis does not obey the keyboard's block: pushing right switches at once.
    l.frame(InputFrame().setStick(0.8f));
    EXPECT_EQ(l.allOf(kRight), 1);
    EXPECT_EQ(l.allOf(kLeft), 0);

    // Back to exactly 0 ends the set direction.
    l.frame(InputFrame().setStick(0.0f));
    EXPECT_EQ(l.allOf(kRight), 0);

    // At 0 with nothing set, nothing is called: no release zeroes the bodies' horizontal speed.
    for (int i = 0; i < 9; ++i) l.rb(i).setVelocity({1.0f, 0.0f});
    l.frame();
    for (int i = 0; i < 9; ++i) EXPECT_NE(l.rb(i).velocity().x, 0.0f) << "body " << i;
    EXPECT_TRUE(c.usingController) << "no key held yet";

    // A held controller button keeps the controller; a key clears it.
    l.frame(InputFrame().pressButton(3));
    EXPECT_TRUE(c.usingController);
    l.frame(InputFrame().releaseButton(3).press(Key::G));
    EXPECT_FALSE(c.usingController);
}

}  // namespace
