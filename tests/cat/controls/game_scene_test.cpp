// The test scene "Game" as a player meets it: the cat runs, jumps and melts under the
// default keys and the controller, pauses and resumes with the pause key, and restarts.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "tests/cat/controls/dispatcher_fixture.h"

namespace {

using dispatcher_test::DispatcherTest;
using dispatcher_test::Level;
using eng::InputFrame;
using eng::Key;

float leadX(Level& l) { return l.body(0).transform().position().x; }

TEST_F(DispatcherTest, GameScenePlays) {
    Level l;
    ASSERT_TRUE(l.e().loadSceneNow("Game"));
    l.frames(30);
    const float x0 = leadX(l);

    l.frame(InputFrame().press(Key::RightArrow));
    l.frames(40);
    const float x1 = leadX(l);
    EXPECT_GT(x1, x0 + 0.2f) << "runs right";
    l.frame(InputFrame().release(Key::RightArrow).press(Key::A));
    l.frames(40);
    EXPECT_LT(leadX(l), x1 - 0.2f) << "runs left on the secondary key";
    l.frame(InputFrame().release(Key::A));

    l.frames(20);
    const float y0 = l.body(0).transform().position().y;
    l.frame(InputFrame().press(Key::UpArrow));
    l.frames(8);
    EXPECT_GT(l.body(0).transform().position().y, y0 + 0.05f) << "jumps";
    l.frame(InputFrame().release(Key::UpArrow));
    l.frames(40);

    l.frame(InputFrame().press(Key::DownArrow));
    EXPECT_EQ(l.allOf(&game::PlayerLiquidControl::isLiquid), 1) << "melts while held";
    l.frame(InputFrame().release(Key::DownArrow));
    EXPECT_EQ(l.allOf(&game::PlayerLiquidControl::isLiquid), 0);

    // The pause key stops the world; pressed again it resumes.
    l.frame(InputFrame().press(Key::RightArrow));
    l.frame(InputFrame().press(Key::Escape));
    ASSERT_TRUE(l.controls().paused);
    const eng::Vec3 frozen = l.body(0).transform().position();
    l.frame(InputFrame().release(Key::Escape));
    l.frames(30);
    EXPECT_EQ(l.body(0).transform().position(), frozen);
    l.frame(InputFrame().press(Key::Escape));
    EXPECT_FALSE(l.controls().paused);
    l.frame(InputFrame().release(Key::Escape));
    l.frames(30);
    EXPECT_GT(leadX(l), frozen.x + 0.1f) << "the held key drives again after the resume";
    l.frame(InputFrame().release(Key::RightArrow));

    // The controller steers the same cat.
    l.frames(10);
    const float x2 = leadX(l);
    l.frame(InputFrame().setControllers({"Pad"}).setStick(-1.0f));
    l.frames(40);
    EXPECT_LT(leadX(l), x2 - 0.2f);
    l.frame(InputFrame().setStick(0.0f));
    EXPECT_EQ(l.allOf(&game::PlayerLiquidControl::goLeft), 0);

    // Restart from the pause screen puts the cat back where the scene starts it.
    l.controls().PauseButton();
    l.find("Restart Button")->getComponent<eng::ui::Button>()->press();
    l.frames(30);
    EXPECT_NEAR(leadX(l), x0, 0.3f);
    EXPECT_FALSE(l.controls().paused);
    EXPECT_EQ(l.e().time().timeScale(), 1.0f);
}

}  // namespace
