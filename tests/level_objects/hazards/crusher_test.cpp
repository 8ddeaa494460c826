/*
 * Checks how the two crushers turn round on contact. Two tests pass onContactBegin a hand-built
 * record from contactWith, so the entries come exactly when the test wants them; the shuttle test
 * turns gravity on and lets the engine deliver the contacts. Movement shows only after step(), so
 * positions are compared from one step to the next.
 */
#include <gtest/gtest.h>

#include "game/level_objects/hazards/falling_block.h"
#include "game/level_objects/hazards/horizontal_falling_block.h"
#include "tests/level_objects/level_fixture.h"

namespace level_test {
namespace {

using eng::Constraints2D;

class CrusherTest : public LevelTest {};

TEST_F(CrusherTest, TheFallingBlockReversesOnEachEntryAndTwoEntriesInOneStepCancel) {
    eng::RigidBody2D& rb = body("Crusher", "Falling Block", {0.0f, 0.0f}, {1.0f, 1.0f});
    auto& block = rb.object().addComponent<game::FallingBlock>();
    // The floor's top is at -4.5 and the block's bottom at -0.5, with no gravity, so the two never
    // touch and the direct calls below are the only entries.
    eng::Object& floor = box("Floor", "Floor", {0.0f, -5.0f}, {4.0f, 1.0f});
    step();
    block.onContactBegin(contactWith(floor));
    EXPECT_FALSE(block.falling);
    EXPECT_EQ(rb.constraints(), Constraints2D::FreezeAll);
    block.onContactBegin(contactWith(floor));
    EXPECT_TRUE(block.falling);
    EXPECT_EQ(rb.constraints(), Constraints2D::FreezePositionX | Constraints2D::FreezeRotation);
    block.onContactBegin(contactWith(floor));
    step();
    // From falling == false the pair goes to true and back to false, so an even number of entries
    // between two steps leaves the direction as it was.
    block.onContactBegin(contactWith(floor));
    block.onContactBegin(contactWith(floor));
    EXPECT_FALSE(block.falling);
}

// Under gravity, between a floor and a ceiling: it falls, stops at the floor, rises by exactly
// 0.2 a step with every axis held, turns at the ceiling (whose contact still arrives) and falls.
TEST_F(CrusherTest, TheFallingBlockShuttlesBetweenFloorAndCeiling) {
    physics.setGravity({0.0f, -9.81f});
    // The floor's top is at 0 and the ceiling's bottom at 6, so the centre of the 1-unit block
    // travels between about 0.5 and 5.5. Rising takes some 25 steps at 0.2 each, well inside the
    // limit of 100.
    box("Floor", "Floor", {0.0f, -0.5f}, {6.0f, 1.0f});
    box("Ceiling", "Wall", {0.0f, 6.5f}, {6.0f, 1.0f});
    eng::RigidBody2D& rb = body("Crusher", "Falling Block", {0.3f, 3.0f}, {1.0f, 1.0f});
    rb.setConstraints(Constraints2D::FreezePositionX | Constraints2D::FreezeRotation);
    auto& block = rb.object().addComponent<game::FallingBlock>();

    int steps = 0;
    while (block.falling && steps < 200) {
        step();
        ++steps;
    }
    ASSERT_FALSE(block.falling) << "never reached the floor";
    EXPECT_EQ(rb.object().transform().position().x, 0.3f);

    int rising = 0;
    float y = rb.object().transform().position().y;
    while (!block.falling && rising < 100) {
        step();
        ++rising;
        const float now = rb.object().transform().position().y;
        // In the step that brings the ceiling contact the block has already turned, so the exact
        // rise is checked only while it is still rising.
        if (!block.falling) { EXPECT_EQ(now, y + game::FallingBlock::speed) << rising; }
        EXPECT_EQ(rb.object().transform().position().x, 0.3f);
        y = now;
    }
    ASSERT_TRUE(block.falling) << "the ceiling contact never arrived";
    EXPECT_GT(y, 4.9f);  // the block's top met the ceiling's bottom at 6
    step(10);
    EXPECT_LT(rb.object().transform().position().y, y);  // falling again
}

TEST_F(CrusherTest, TheHorizontalCrusherIsSetStraightAndStepsBothWays) {
    eng::RigidBody2D& rb = body("Crusher", "Falling Block", {0.0f, 0.0f}, {1.0f, 1.0f});
    auto& block = rb.object().addComponent<game::HorizontalFallingBlock>();
    // Placed 50 units up, out of the crusher's path, so it serves only as the other object in the
    // hand-made contact.
    eng::Object& wall = box("Wall", "Wall", {0.0f, 50.0f}, {1.0f, 1.0f});
    step();
    float x = rb.object().transform().position().x;
    for (int i = 0; i < 5; ++i) {
        // The tilt is renewed before each step to show that movement stays on the world's x axis:
        // along the block's own tilted axis x would change by only 0.1 * cos(30°), about 0.087.
        rb.object().transform().setEulerAngles({0.0f, 0.0f, 30.0f});  // knocked askew
        step();
        EXPECT_NEAR(rb.object().transform().position().x, x - 0.1f, 1e-5f);
        EXPECT_EQ(rb.object().transform().rotation(), eng::Quat::identity());
        x = rb.object().transform().position().x;
    }
    block.onContactBegin(contactWith(wall));
    step();
    EXPECT_NEAR(rb.object().transform().position().x, x + 0.1f, 1e-5f);
}

}  // namespace
}  // namespace level_test
