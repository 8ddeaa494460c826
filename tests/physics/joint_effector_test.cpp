/*
 * Runs short simulations of area effectors and distance joints and reads back positions and
 * velocities. Each scene sets its own gravity, so that motion can be put down to the part being
 * tested. Settings are changed midway and the scene stepped on, so later checks start from the
 * state the earlier ones left behind.
 */
#include "tests/physics/physics_fixture.h"

using namespace physics_test;

TEST_F(PhysicsTest, AreaEffectorPushesBodiesInsideItsTriggerOnly) {
    physics.setGravity({0.0f, 0.0f});
    eng::Object& zone = make("Booster", {0.0f, 0.0f});
    auto& area = zone.addComponent<eng::BoxCollider2D>();
    area.setSize({4.0f, 4.0f});
    area.setTrigger(true);
    auto& fx = zone.addComponent<eng::AreaEffector2D>();
    fx.forceAngle = 90.0f;
    fx.forceMagnitude = 10.0f;

    auto& inside = ball("Inside", {0.0f, -1.5f}, 0.25f, 1.0f);
    auto& outside = ball("Outside", {10.0f, 0.0f}, 0.25f, 1.0f);
    // Without drag the speed stays constant once the push ends, which the check after leaving the
    // zone relies on.
    inside.setLinearDrag(0.0f);
    step(2);  // the overlap begins in the first step; the force acts from the next
    EXPECT_GT(inside.velocity().y, 0.0f);
    EXPECT_NEAR(inside.velocity().x, 0.0f, 1e-6f);
    EXPECT_EQ(outside.velocity(), (Vec2{0.0f, 0.0f}));
    // Rises out of the zone, then coasts at a constant speed.
    for (int i = 0; i < 200 && inside.position().y < 2.5f; ++i) step();
    // The zone's top is at 2 and the ball's radius is 0.25, so at 2.5 the ball is wholly outside.
    ASSERT_GE(inside.position().y, 2.5f);
    // Lets the end of the overlap register before the reference speed is taken.
    step(2);
    Vec2 v = inside.velocity();
    step(10);
    EXPECT_EQ(inside.velocity(), v) << "no push once outside";

    // A mask without the body's layer and a disabled effector push nothing.
    fx.colliderMask = ~1;
    inside.setPosition({0.0f, 0.0f});
    inside.setVelocity({0.0f, 0.0f});
    step(5);
    EXPECT_EQ(inside.velocity(), (Vec2{0.0f, 0.0f}));
    fx.colliderMask = -1;
    fx.setEnabled(false);
    step(5);
    EXPECT_EQ(inside.velocity(), (Vec2{0.0f, 0.0f}));
    fx.setEnabled(true);
    step(2);
    EXPECT_GT(inside.velocity().y, 0.0f);
}

TEST_F(PhysicsTest, DistanceJointKeepsItsLengthAndUnchangedWritesDoNothing) {
    physics.setGravity({0.0f, -10.0f});
    auto& anchor = ball("Anchor", {0.0f, 5.0f});
    anchor.setBodyType(eng::BodyType::Static);
    auto& bob = ball("Bob", {2.0f, 5.0f});
    auto& joint = bob.object().addComponent<eng::DistanceJoint2D>();
    joint.setConnectedBody(&anchor);
    step(50);
    EXPECT_FLOAT_EQ(joint.distance(), 2.0f) << "measured when made";
    EXPECT_NEAR(Vec2::distance(bob.position(), anchor.position()), 2.0f, 0.01f);
    EXPECT_LT(bob.position().y, 4.0f) << "swung down";

    joint.setDistance(1.0f);
    EXPECT_FALSE(joint.autoConfigureDistance());
    step(50);
    EXPECT_NEAR(Vec2::distance(bob.position(), anchor.position()), 1.0f, 0.01f);
    // Writes the value the joint already has before each step; the length must hold as if nothing
    // were written.
    for (int i = 0; i < 10; ++i) {
        joint.setDistance(1.0f);
        step();
    }
    EXPECT_NEAR(Vec2::distance(bob.position(), anchor.position()), 1.0f, 0.01f);

    // A rope: only the maximum holds.
    joint.setMaxDistanceOnly(true);
    // Only 0.5 from the anchor: a rod of length 1 would push the ball out, while a rope leaves it
    // there.
    bob.setPosition({0.0f, 5.5f});
    bob.setVelocity({0.0f, 0.0f});
    step();
    EXPECT_LT(Vec2::distance(bob.position(), anchor.position()), 0.9f);

    // Joined to a world point when there is no connected body.
    auto& hung = ball("Hung", {10.0f, 3.0f});
    auto& toWorld = hung.object().addComponent<eng::DistanceJoint2D>();
    // The point is 2 units straight above the ball, so it hangs still and does not swing.
    toWorld.setConnectedAnchor({10.0f, 5.0f});
    step(50);
    EXPECT_NEAR(hung.position().y, 3.0f, 0.01f);
    EXPECT_NEAR(hung.position().x, 10.0f, 0.01f);
}

TEST_F(PhysicsTest, JointWhoseConnectedBodyIsRemovedHoldsNothing) {
    testing_support::LogCapture log;
    physics.setGravity({0.0f, -10.0f});
    auto& anchor = ball("Anchor", {0.0f, 5.0f});
    anchor.setBodyType(eng::BodyType::Static);
    auto& bob = ball("Bob", {0.0f, 3.0f});
    bob.object().addComponent<eng::DistanceJoint2D>().setConnectedBody(&anchor);
    step(20);
    EXPECT_NEAR(bob.position().y, 3.0f, 0.01f);
    engine.destroy(anchor.object());
    // 30 steps are 0.6 s, a fall of about 0.5 * 10 * 0.36 = 1.8, from 3 to near 1.2.
    step(30);
    EXPECT_LT(bob.position().y, 2.0f) << "falls freely once the anchor is gone";
    EXPECT_EQ(log.count("connected body was removed"), 1u);
}
