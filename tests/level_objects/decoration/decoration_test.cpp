/*
 * Checks the small decoration behaviours by stepping the engine a known number of times and
 * comparing angle, scale or velocity with values worked out by hand. A step lasts 0.02 s, so 50
 * steps make one second. Most behaviours need nothing but an object to sit on; the one-time push
 * also needs a body.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/level_objects/decoration/breathing_circle.h"
#include "game/level_objects/decoration/rotation.h"
#include "game/level_objects/decoration/simple_animation.h"
#include "game/level_objects/decoration/spinner.h"
#include "game/level_objects/decoration/spinner3d.h"
#include "game/level_objects/decoration/wall_decoration.h"
#include "tests/level_objects/level_fixture.h"

namespace level_test {
namespace {

// The angle about z of an object turned only about z, in degrees, in -180..180.
float zDegrees(const eng::Object& o) { return o.transform().rotation().zAngle(); }

class DecorationTest : public LevelTest {};

TEST_F(DecorationTest, TheRotatorTurnsThreeDegreesAStep) {
    eng::Object& o = make("Rotator", {0.0f, 0.0f});
    o.addComponent<game::Rotation>();
    // Ten steps of 3 degrees make 30, negative because the turn is clockwise, and well inside the
    // range where the angle does not wrap.
    step(10);
    EXPECT_NEAR(zDegrees(o), -30.0f, 1e-3f);
}

// Speed 2 is 120 degrees a second in frames and in steps, and nothing while paused.
TEST_F(DecorationTest, TheSpinnerTurnsBySpeedTimesSixtyPerSecond) {
    // Both settings of `envi` must give the same speed and the same pause.
    for (bool envi : {false, true}) {
        eng::Object& o = make("Spinner", {0.0f, 0.0f});
        auto& s = o.addComponent<game::Spinner>();
        s.speed = 2.0f;
        s.envi = envi;
        step();  // the start, and the first turn
        const float start = zDegrees(o);
        // 2 * 60 degrees a second over 50 * 0.02 s is 120. The angle is measured from `start`
        // because the first step has already turned it.
        step(50);
        EXPECT_NEAR(zDegrees(o) - start, 120.0f, 1e-2f) << "envi " << envi;
        engine.time().setTimeScale(0.0f);
        const float paused = zDegrees(o);
        step(20);
        EXPECT_NEAR(zDegrees(o), paused, 1e-4f) << "envi " << envi;
        // The time scale belongs to the engine, so leaving it at 0 would freeze the next pass of
        // the loop.
        engine.time().setTimeScale(1.0f);
        engine.destroy(o);
        step();
    }
}

TEST_F(DecorationTest, TheThreeAxisSpinnerTurnsByItsSpeedsEachStep) {
    eng::Object& o = make("Spinner 3D", {0.0f, 0.0f});
    auto& s = o.addComponent<game::Spinner3D>();
    s.speedX = 1.0f;
    s.speedY = 2.0f;
    s.speedZ = 3.0f;
    step(2);
    const eng::Quat one = eng::Quat::euler(1.0f, 2.0f, 3.0f);
    // Turns about different axes do not simply add up, so two steps are expected as the product of
    // two single turns, not as one turn with doubled angles.
    const eng::Quat want = one * one;
    const eng::Quat got = o.transform().rotation();
    // A quaternion and its negative are the same rotation, so a dot product of either 1 or -1 is a
    // match.
    const float dot = want.x * got.x + want.y * got.y + want.z * got.z + want.w * got.w;
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5f);
}

// From nothing to 0.375 in 54 frames at 0.02 s, back to 0, and again.
TEST_F(DecorationTest, TheCircleBreathes) {
    eng::Object& o = make("Circle", {0.0f, 0.0f});
    auto& c = o.addComponent<game::BreathingCircle>();
    int frames = 0;
    step();
    ++frames;
    // The limit of 200 ends the loop with a failed count if the circle never reaches full size.
    while (o.transform().localScale().x < 0.375f && frames < 200) {
        step();
        ++frames;
    }
    EXPECT_EQ(frames, 54);
    EXPECT_EQ(o.transform().localScale().z, 0.0f);
    EXPECT_EQ(o.transform().localScale().x, o.transform().localScale().y);
    // The turn to shrinking takes one step more after full size is reached.
    step();
    EXPECT_TRUE(c.scaleDown);
    int down = 0;
    while (o.transform().localScale().x > 0.0f && down < 200) {
        step();
        ++down;
    }
    EXPECT_LT(down, 60);
    // The comparison is exact: shrinking has to end on 0 itself, without a negative scale.
    EXPECT_EQ(o.transform().localScale().x, 0.0f);
    step(3);
    EXPECT_FALSE(c.scaleDown);
    EXPECT_GT(o.transform().localScale().x, 0.0f) << "growing again";
}

TEST_F(DecorationTest, TheCircleWaitsForItsStartDelay) {
    eng::Object& o = make("Circle", {0.0f, 0.0f});
    // The scale starts at 2 so that the 0 below must come from the behaviour. 75 steps are exactly
    // 1.5 s, when growth has not yet begun.
    o.transform().setLocalScale({2.0f, 2.0f, 2.0f});
    o.addComponent<game::BreathingCircle>().startDelay = 1.5f;
    step(75);
    EXPECT_EQ(o.transform().localScale().x, 0.0f);
    step(2);
    EXPECT_GT(o.transform().localScale().x, 0.0f);
}

TEST_F(DecorationTest, TheOneTimePushIsAForceAlongX) {
    eng::RigidBody2D& rb = body("Crate", "Untagged", {0.0f, 0.0f}, {1.0f, 1.0f}, 1.0f);
    rb.object().addComponent<game::SimpleAnimation>();
    step();
    // A force of 0.03 on a mass of 1 for one 0.02 s step gives a velocity of 0.0006.
    EXPECT_NEAR(rb.velocity().x, 0.03f * 0.02f, 1e-6f);
    step(10);
    EXPECT_NEAR(rb.velocity().x, 0.03f * 0.02f, 1e-6f) << "once only";
    EXPECT_EQ(rb.velocity().y, 0.0f);
}

TEST_F(DecorationTest, TheDecorationTiltTakesTheDrawAsAQuaternionComponent) {
    // The angles are 2 * atan(n): a quaternion with z = n and w = 1, once normalised, turns by 90
    // degrees for n = 1 and by 126.87 for n = 2.
    const std::pair<int, float> cases[] = {{0, 0.0f}, {1, 90.0f}, {2, 126.8699f}};
    for (auto [n, degrees] : cases) {
        const eng::Quat q = game::WallDecoration::tilt(eng::Quat::identity(), n);
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
        EXPECT_NEAR(q.zAngle(), degrees, 1e-3f) << n;
    }
    eng::Object& o = make("Decoration", {0.0f, 0.0f});
    o.addComponent<game::WallDecoration>();
    step();
    // The component removes itself after tilting the object.
    EXPECT_EQ(o.getComponent<game::WallDecoration>(), nullptr);
    const float z = zDegrees(o);
    // The draw is random, so the check accepts every whole draw: 0 gives 0 degrees, and 1 or more
    // gives at least 90 but never reaches 180.
    EXPECT_TRUE(z == 0.0f || (z >= 89.99f && z < 180.0f)) << z;
}

}  // namespace
}  // namespace level_test
