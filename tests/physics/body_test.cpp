/*
 * Checks how the engine's physics components behave on top of Box2D: repeatable results, a set
 * mass that outlives other changes, frozen axes, contacts that survive shape edits, and poses that
 * agree between transform and body. The tests build a small scene with the fixture's helpers,
 * change it by code, advance it in steps of 0.02 s and read back positions, point queries or the
 * Box2D body itself. Contacts arrive as text lines in a journal, which a test may clear once its
 * scene has settled, so that later lines come from the change under test. Several checks read a
 * result before the next step, because written values must count at once.
 */
#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <limits>

#include "engine/physics/world_internal.h"
#include "tests/physics/physics_fixture.h"

using namespace physics_test;
using eng::Constraints2D;

namespace {

// The nine-body blob: a centre and eight bodies on a ring, joined to the centre and to their
// ring neighbours by distance joints.
std::array<eng::RigidBody2D*, 9> buildBlob(PhysicsTest& t, eng::Engine& e, Vec2 centre) {
    // Indices 0 to 7 are the ring, 45 degrees apart at radius 1, and index 8 is the centre;
    // callers rely on this order. Ring neighbours are about 0.77 apart, so circles of radius 0.25
    // start without touching.
    std::array<eng::RigidBody2D*, 9> bodies{};
    for (int i = 0; i < 9; ++i) {
        Vec2 at = centre;
        if (i < 8) {
            float a = static_cast<float>(i) * eng::kPi / 4.0f;
            at = centre + Vec2{std::cos(a), std::sin(a)};
        }
        eng::Object& o = e.createObject("Liquid " + std::to_string(i));
        o.transform().setPosition({at.x, at.y, 0.0f});
        auto& rb = o.addComponent<eng::RigidBody2D>();
        rb.setMass(0.2f);
        o.addComponent<eng::CircleCollider2D>().setRadius(0.25f);
        bodies[i] = &rb;
    }
    // A second loop, because a joint needs its other body to exist: body 0 already connects to
    // bodies 8 and 1. The modulo closes the ring by joining body 7 to body 0, which gives 16
    // joints in all.
    for (int i = 0; i < 8; ++i) {
        auto& toCentre = bodies[i]->object().addComponent<eng::DistanceJoint2D>();
        toCentre.setConnectedBody(bodies[8]);
        auto& toNext = bodies[i]->object().addComponent<eng::DistanceJoint2D>();
        toNext.setConnectedBody(bodies[(i + 1) % 8]);
    }
    (void)t;
    return bodies;
}

// A fixture that a test can create by hand, several at a time, each with its own engine.
// GoogleTest leaves TestBody pure virtual, so the empty override is what allows an instance.
class BlobRun : public PhysicsTest {
public:
    void TestBody() override {}
    std::vector<uint32_t> run() {
        floor();
        auto bodies = buildBlob(*this, engine, {0.0f, 3.0f});
        // A sideways push on the top body of the ring breaks the left-right symmetry, so the
        // compared runs include turning and uneven contacts.
        bodies[2]->addImpulse({0.3f, 0.0f});
        step(200);
        std::vector<uint32_t> out;
        for (auto* b : bodies) {
            // Raw bits are compared instead of floats, so a difference in the last digit, or
            // between 0 and -0, counts as a mismatch.
            out.push_back(bits(b->position().x));
            out.push_back(bits(b->position().y));
            out.push_back(bits(b->rotation()));
        }
        return out;
    }
};

}  // namespace

TEST(PhysicsDeterminism, NineJoinedCirclesGiveBitIdenticalPositionsInTwoRuns) {
    BlobRun first, second;
    auto a = first.run();
    auto b = second.run();
    EXPECT_EQ(a, b);
    // The blob fell onto the floor and kept its shape: the centre rests about a ring radius up.
    BlobRun third;
    third.floor();
    auto bodies = buildBlob(third, third.engine, {0.0f, 3.0f});
    third.step(200);
    float cy = bodies[8]->position().y;
    // The floor's top is at y = 0. The centre rests at 1 + 0.25 = 1.25 with one ring body straight
    // below it, or at about 0.92 + 0.25 = 1.17 between two, and the bounds hold both.
    EXPECT_GT(cy, 0.8f);
    EXPECT_LT(cy, 1.4f);
    float d = Vec2::distance(bodies[0]->position(), bodies[8]->position());
    EXPECT_NEAR(d, 1.0f, 0.02f);
}

TEST_F(PhysicsTest, ImpulseChangesVelocityAtOnceAndForceActsForOneStep) {
    // With gravity and drag off, the impulse and the force are all that can change the velocity.
    // The impulse gives 3 / 2.5 = 1.2 without a step; the force gives 10 * 0.02 / 2.5 = 0.08 after
    // one.
    physics.setGravity({0.0f, 0.0f});
    auto& rb = ball("Ball", {0.0f, 0.0f}, 0.5f, 2.5f);
    rb.setLinearDrag(0.0f);
    rb.addImpulse({3.0f, -4.0f});
    EXPECT_FLOAT_EQ(rb.velocity().x, 3.0f / 2.5f);
    EXPECT_FLOAT_EQ(rb.velocity().y, -4.0f / 2.5f);

    rb.setVelocity({0.0f, 0.0f});
    rb.addForce({10.0f, 5.0f});
    step();
    EXPECT_FLOAT_EQ(rb.velocity().x, 10.0f * 0.02f / 2.5f);
    EXPECT_FLOAT_EQ(rb.velocity().y, 5.0f * 0.02f / 2.5f);
    Vec2 after = rb.velocity();
    step();
    EXPECT_EQ(rb.velocity(), after) << "a force lasts one step";
}

TEST_F(PhysicsTest, ImpulseWakesASleepingBody) {
    floor();
    auto& rb = ball("Ball", {0.0f, 0.5f});
    step(150);
    // An assertion, since the rest proves nothing if the ball is still awake. Box2D ignores an
    // impulse on a sleeping body unless it is woken, so the velocity below shows that both
    // happened.
    ASSERT_TRUE(rb.isSleeping());
    rb.addImpulse({0.0f, 2.0f});
    EXPECT_FALSE(rb.isSleeping());
    EXPECT_FLOAT_EQ(rb.velocity().y, 2.0f);
}

TEST_F(PhysicsTest, RadiusChangesKeepTheMassAndTheFloorContact) {
    floor();
    auto& rb = ball("Ball", {0.0f, 3.0f}, 3.0f, 2.0f);
    auto& circle = *rb.object().getComponent<eng::CircleCollider2D>();
    recorder(rb.object(), "ball");
    step(60);
    ASSERT_EQ(lines("ball.begin").size(), 1u);
    // The first contact is already recorded, so a begin or end line found later must come from the
    // radius changes.
    journal.clear();
    EXPECT_EQ(rb.box2dBody()->GetMass(), 2.0f);

    // Shrink and grow back between two steps, as a form change does.
    circle.setRadius(0.9f);
    // Box2D derives mass from density and area. Left to that, going from radius 3 to 0.9 would
    // scale the mass by 0.09, from 2 to 0.18.
    EXPECT_EQ(rb.box2dBody()->GetMass(), 2.0f);
    circle.setRadius(3.0f);
    EXPECT_EQ(rb.box2dBody()->GetMass(), 2.0f);
    step(5);
    // Growing while resting: the shape changes in place and keeps touching.
    circle.setRadius(0.9f);
    circle.setRadius(3.0f);
    for (int i = 0; i < 20; ++i) {
        circle.setRadius(3.0f);  // unchanged writes every frame do nothing
        step();
    }
    // Replacing the fixture would end the contact and begin a new one. Neither line may appear,
    // while the stay lines show that the contact really went on.
    EXPECT_TRUE(lines("ball.begin").empty());
    EXPECT_TRUE(lines("ball.end").empty());
    EXPECT_FALSE(lines("ball.stay").empty());
    EXPECT_EQ(rb.box2dBody()->GetMass(), 2.0f);
    EXPECT_EQ(rb.mass(), 2.0f);
}

TEST_F(PhysicsTest, SmallBallGrowingOnTheFloorStaysInContactAndRises) {
    floor();
    auto& rb = ball("Ball", {0.0f, 0.9f}, 0.9f, 2.0f);
    auto& circle = *rb.object().getComponent<eng::CircleCollider2D>();
    recorder(rb.object(), "ball");
    step(100);  // asleep on the floor by now
    journal.clear();
    // The centre is at 0.9, so the grown ball reaches down to y = -2.1. The solver has to lift it
    // to 3, and it skips sleeping bodies, so the radius change must also wake the ball.
    circle.setRadius(3.0f);
    step(60);
    EXPECT_TRUE(lines("ball.begin").empty());
    EXPECT_TRUE(lines("ball.end").empty());
    EXPECT_NEAR(rb.position().y, 3.0f, 0.05f) << "the grown shape was woken and pushed out of the floor";
    EXPECT_EQ(rb.box2dBody()->GetMass(), 2.0f);
}

TEST_F(PhysicsTest, DesignerMassSurvivesTypeConstraintAndColliderChanges) {
    auto& rb = ball("Ball", {0.0f, 5.0f}, 0.5f, 3.25f);
    step();
    // Compares with the Box2D body and not with the component's own value, because Box2D
    // recomputes mass when the type, the fixed rotation or the fixtures change, and the set mass
    // has to be put back after each. 3.25 is exact in binary, so plain equality works.
    auto check = [&](const char* what) { EXPECT_EQ(rb.box2dBody()->GetMass(), 3.25f) << what; };
    rb.setConstraints(Constraints2D::FreezeRotation);
    check("fixed rotation");
    rb.setConstraints(Constraints2D::None);
    check("rotation free again");
    // A kinematic body has mass 0 in Box2D, so the way back to dynamic must restore 3.25 and not
    // keep the 0 or take a mass from the collider.
    rb.setBodyType(eng::BodyType::Kinematic);
    rb.setBodyType(eng::BodyType::Dynamic);
    check("type change");
    auto& extra = rb.object().addComponent<eng::BoxCollider2D>();
    extra.setSize({2.0f, 0.5f});
    step();
    check("second collider");
    extra.setEnabled(false);
    check("collider off");
    rb.object().transform().setLocalScale({2.0f, 2.0f, 1.0f});
    step();
    check("scale");
    // From here the colliders decide the mass, and mass() must report what Box2D worked out
    // instead of the 3.25 set earlier.
    rb.setUseAutoMass(true);
    EXPECT_NE(rb.box2dBody()->GetMass(), 3.25f);
    EXPECT_EQ(rb.mass(), rb.box2dBody()->GetMass());
}

namespace {
struct FreezeCase {
    const char* name;
    Constraints2D constraints;
};
}  // namespace

class FrozenAxes : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

// Runs once for each set of frozen axes. A frozen coordinate has to keep the same bits under
// contact, force and impulse, yet take a position written by code exactly. The free axes are
// checked to have moved, so a body that is simply stuck would fail too.
TEST_P(FrozenAxes, FrozenCoordinatesStayToTheBitAndMoveExactlyByCode) {
    const FreezeCase& c = GetParam();
    bool fx = eng::hasFlag(c.constraints, Constraints2D::FreezePositionX);
    bool fy = eng::hasFlag(c.constraints, Constraints2D::FreezePositionY);
    bool fr = eng::hasFlag(c.constraints, Constraints2D::FreezeRotation);
    // A slope below pushes sideways; the body is also pushed by code every step.
    eng::Object& slope = make("Slope", {0.0f, -1.0f});
    slope.transform().setEulerAngles({0.0f, 0.0f, 30.0f});
    slope.addComponent<eng::BoxCollider2D>().setSize({20.0f, 1.0f});
    // The x value is not a round binary number, so working it out again from other values could
    // change its last bit and show up in the comparison.
    auto& rb = ball("Body", {1.2345678f, 1.1f}, 0.5f, 1.0f);
    rb.setConstraints(c.constraints);
    eng::Transform& t = rb.transform();
    uint32_t x0 = bits(t.position().x), y0 = bits(t.position().y);
    float a0 = rb.rotation();
    for (int i = 0; i < 100; ++i) {
        rb.addForce({7.0f, 3.0f});
        if (i % 10 == 0) rb.addImpulse({0.5f, 0.25f});
        step();
        if (fx) { ASSERT_EQ(bits(t.position().x), x0) << "step " << i; }
        if (fy) { ASSERT_EQ(bits(t.position().y), y0) << "step " << i; }
        if (fr) { ASSERT_EQ(rb.rotation(), a0) << "step " << i; }
        if (fx) { ASSERT_EQ(rb.velocity().x, 0.0f); }
    }
    // X and Y are free in some of the cases; without these two checks a body that ignored the
    // pushes would pass.
    if (!fx) { EXPECT_NE(bits(t.position().x), x0); }
    if (!fy) { EXPECT_NE(bits(t.position().y), y0); }

    // Code moves the body; the frozen coordinates land exactly there and stay.
    t.setPosition({-3.75f, 2.5f, 0.0f});
    step(10);
    if (fx) { EXPECT_EQ(t.position().x, -3.75f); }
    if (fy) { EXPECT_EQ(t.position().y, 2.5f); }
    // This write goes through the body and the one above through the transform. The x check right
    // after it runs before a step, so the transform must follow at once. The numbers used are
    // exact in binary.
    rb.setPosition({6.125f, 4.0625f});
    if (fx) { EXPECT_EQ(t.position().x, 6.125f); }
    step(10);
    if (fx) { EXPECT_EQ(t.position().x, 6.125f); }
    if (fx) { EXPECT_EQ(rb.position().x, 6.125f); }
    if (fy) { EXPECT_EQ(t.position().y, 4.0625f); }
}

INSTANTIATE_TEST_SUITE_P(Constraints, FrozenAxes,
                         ::testing::Values(FreezeCase{"X", Constraints2D::FreezePositionX},
                                           FreezeCase{"Y", Constraints2D::FreezePositionY},
                                           FreezeCase{"XRotation",
                                                      Constraints2D::FreezePositionX | Constraints2D::FreezeRotation},
                                           FreezeCase{"All", Constraints2D::FreezeAll}),
                         [](const auto& info) { return std::string(info.param.name); });

// Box2D makes no contact between two bodies when neither is dynamic, so a fully frozen body must
// stay dynamic inside Box2D. The block starts 0.05 deep in the floor because it cannot fall onto
// it.
TEST_F(PhysicsTest, FrozenBodyTouchingAStaticColliderStillReportsTheContact) {
    floor();
    auto& rb = ball("Block", {0.0f, 0.45f}, 0.5f, 1.0f);
    rb.setConstraints(Constraints2D::FreezeAll);
    recorder(rb.object(), "block");
    step(3);
    EXPECT_EQ(lines("block.begin:Floor").size(), 1u);
}

TEST_F(PhysicsTest, TransformsWrittenByCodeReachTheBodyAndBodiesWriteBack) {
    physics.setGravity({0.0f, -10.0f});
    auto& rb = ball("Ball", {0.0f, 10.0f});
    step(5);
    EXPECT_LT(rb.transform().position().y, 10.0f) << "dynamic body wrote its fall back";

    rb.transform().setPosition({4.0f, 20.0f, 0.0f});
    // Drops the speed gained in the first five steps. The next step then falls by about 10 * 0.02
    // * 0.02 = 0.004, well within the bounds of 19.9 and 20.
    rb.setVelocity({0.0f, 0.0f});
    EXPECT_EQ(rb.position(), (Vec2{4.0f, 20.0f})) << "the written pose is the body's pose at once";
    step();
    EXPECT_EQ(rb.transform().position().x, 4.0f);
    EXPECT_LT(rb.transform().position().y, 20.0f);
    EXPECT_GT(rb.transform().position().y, 19.9f);

    // A write through the parent moves a child body too.
    eng::Object& parent = make("Parent", {0.0f, 0.0f});
    eng::Object& child = make("Child", {1.0f, 0.0f}, &parent);
    auto& crb = child.addComponent<eng::RigidBody2D>();
    crb.setGravityScale(0.0f);
    child.addComponent<eng::CircleCollider2D>();
    step();
    // The child's local offset of (1, 0) gives (11, 5) in the world. Its gravity scale is 0, so
    // any move must come from the parent's transform.
    parent.transform().setPosition({10.0f, 5.0f, 0.0f});
    step();
    EXPECT_NEAR(crb.position().x, 11.0f, 1e-5f);
    EXPECT_NEAR(crb.position().y, 5.0f, 1e-5f);
}

// 90 degrees a second for 50 steps of 0.02 s is a quarter turn. The component works in degrees
// while Box2D uses radians, so a missing conversion would show here.
TEST_F(PhysicsTest, RotationIsWrittenBackAsTheZAngle) {
    physics.setGravity({0.0f, 0.0f});
    auto& rb = ball("Spinner", {0.0f, 0.0f});
    rb.setAngularDrag(0.0f);
    rb.setAngularVelocity(90.0f);
    step(50);  // one second
    EXPECT_NEAR(rb.transform().rotation().zAngle(), 90.0f, 0.01f);
    EXPECT_NEAR(rb.rotation(), 90.0f, 0.01f);
}

TEST_F(PhysicsTest, FrozenChildBodyFollowsAFallingParentBody) {
    floor();
    auto& parent = ball("Liquid 0", {0.0f, 5.0f}, 0.5f, 1.0f);
    eng::Object& child = make("Inner", {0.0f, 1.5f}, &parent.object());
    auto& crb = child.addComponent<eng::RigidBody2D>();
    crb.setConstraints(Constraints2D::FreezeAll);
    child.addComponent<eng::CircleCollider2D>().setRadius(0.2f);
    step(30);
    Vec2 world = child.transform().position().xy();
    // The child starts at 5 + 1.5 = 6.5 in the world, so a value below 6 means it came down with
    // the parent. Frozen axes hold it against physics, not against its parent's transform.
    EXPECT_LT(world.y, 6.0f) << "the child moved down with its parent";
    // The body sits where the child's transform says: a point query there finds it.
    eng::Collider* found = physics.overlapPoint(world);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(&found->object(), &child);
    EXPECT_NEAR(crb.position().x, world.x, 1e-5f);
    EXPECT_NEAR(crb.position().y, world.y, 1e-5f);
}

TEST_F(PhysicsTest, ColliderJoinsTheNearestAncestorBodyOrAStaticBody) {
    auto& rb = ball("Enemy", {0.0f, 5.0f}, 0.5f, 4.0f);
    eng::Object& mid = make("Mid", {0.0f, 0.0f}, &rb.object());
    eng::Object& point = make("Weak Point", {0.0f, 0.75f}, &mid);
    auto& weak = point.addComponent<eng::BoxCollider2D>();
    weak.setSize({0.5f, 0.25f});
    step();
    // "Mid" has no body of its own, so the search has to go past it to "Enemy". The added box
    // counts as a second collider there but leaves the set mass of 4 alone.
    EXPECT_EQ(weak.attachedRigidBody(), &rb);
    EXPECT_EQ(&weak.bodyObject(), &rb.object());
    EXPECT_EQ(rb.attachedColliders().size(), 2u);
    EXPECT_EQ(rb.box2dBody()->GetMass(), 4.0f);

    eng::Object& lone = make("Lone", {20.0f, 0.0f});
    auto& box = lone.addComponent<eng::BoxCollider2D>();
    auto& faller = ball("Faller", {20.0f, 3.0f});
    recorder(faller.object(), "faller");
    step(80);
    // There is no body component to report, yet the box still stops the ball: its top at 0.5 plus
    // the radius of 0.5 gives the resting height of 1.
    EXPECT_EQ(box.attachedRigidBody(), nullptr);
    EXPECT_EQ(lines("faller.begin:Lone").size(), 1u);
    EXPECT_NEAR(faller.position().y, 1.0f, 0.05f);
    // The static body follows its object.
    lone.transform().setPosition({20.0f, -5.0f, 0.0f});
    // Queried without a step in between, so the move must reach Box2D straight away and leave
    // nothing at the old place.
    EXPECT_EQ(physics.overlapPoint({20.0f, -5.0f}), &box);
    EXPECT_EQ(physics.overlapPoint({20.0f, 0.0f}), nullptr);
}

TEST_F(PhysicsTest, SizesFollowTheWorldScale) {
    eng::Object& c = make("Circle", {0.0f, 0.0f});
    c.transform().setLocalScale({2.0f, -3.0f, 1.0f});
    c.addComponent<eng::CircleCollider2D>().setRadius(0.5f);  // radius 0.5 * 3
    // A circle stays a circle under uneven scale: the larger absolute factor counts, here 3 from
    // the y scale of -3. That makes the radius 1.5, between the two points tested.
    EXPECT_NE(physics.overlapPoint({1.45f, 0.0f}), nullptr);
    EXPECT_EQ(physics.overlapPoint({1.55f, 0.0f}), nullptr);

    eng::Object& parent = make("Parent", {10.0f, 0.0f});
    parent.transform().setLocalScale({4.0f, 1.0f, 1.0f});
    eng::Object& b = make("Box", {0.0f, 0.0f}, &parent);
    auto& box = b.addComponent<eng::BoxCollider2D>();
    box.setSize({1.0f, 1.0f});
    box.setOffset({0.25f, 0.0f});  // world centre 10 + 0.25 * 4 = 11, half width 2
    // The box covers x from 9 to 13. Both ends are tested, since a size or an offset that missed
    // the parent's scale would shift one of them.
    EXPECT_NE(physics.overlapPoint({12.9f, 0.0f}), nullptr);
    EXPECT_EQ(physics.overlapPoint({13.1f, 0.0f}), nullptr);
    EXPECT_EQ(physics.overlapPoint({8.9f, 0.0f}), nullptr);

    // Zero sizes and scales never reach Box2D as degenerate shapes.
    box.setSize({0.0f, 0.0f});
    parent.transform().setLocalScale({0.0f, 0.0f, 1.0f});
    c.getComponent<eng::CircleCollider2D>()->setRadius(0.0f);
    // Nothing is measured here; the test passes if these steps run through without Box2D stopping
    // on a shape with no area.
    step(2);
    SUCCEED();
}

TEST_F(PhysicsTest, PolygonAndEdgeCollidersHoldABall) {
    // A concave "U" polygon and an edge chain ramp.
    eng::Object& cup = make("Cup", {0.0f, 0.0f});
    // Box2D polygons are convex, so the U has to be split into parts. Filled in to its convex
    // outline, it would hold the ball on the rim at 2.4 instead of at 0.5 + 0.4 = 0.9.
    cup.addComponent<eng::PolygonCollider2D>().setPoints(
        {{-2, 0}, {2, 0}, {2, 2}, {1.5f, 2}, {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 2}, {-2, 2}});
    auto& inCup = ball("InCup", {0.0f, 3.0f}, 0.4f);
    eng::Object& ramp = make("Ramp", {10.0f, 0.0f});
    ramp.addComponent<eng::EdgeCollider2D>().setPoints({{-3, 1}, {0, 0}, {3, 1}});
    auto& onRamp = ball("OnRamp", {10.0f, 3.0f}, 0.4f);
    step(150);
    EXPECT_NEAR(inCup.position().y, 0.9f, 0.05f) << "rests on the cup's floor, inside the U";
    // The ramp is a V with its lowest point at x = 10, right below the ball, so the ball should
    // settle there. Touching both slopes of 1 in 3 puts its centre at about 0.42.
    EXPECT_NEAR(onRamp.position().x, 10.0f, 0.3f);
    EXPECT_GT(onRamp.position().y, 0.2f);
    EXPECT_LT(onRamp.position().y, 0.6f);
}

TEST_F(PhysicsTest, KinematicAndUnsimulatedBodies) {
    floor();
    auto& k = ball("Lift", {0.0f, 2.0f});
    k.setBodyType(eng::BodyType::Kinematic);
    k.setVelocity({0.0f, 1.0f});
    step(50);
    // 1 unit a second for 50 steps of 0.02 s is 1 unit up from 2. A kinematic body ignores
    // gravity, so nothing is lost on the way.
    EXPECT_NEAR(k.position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(k.transform().position().y, 3.0f, 1e-4f);

    auto& off = ball("Off", {5.0f, 2.0f});
    off.setSimulated(false);
    step(50);
    EXPECT_EQ(off.position().y, 2.0f);
    EXPECT_EQ(physics.overlapPoint({5.0f, 2.0f}), nullptr) << "an unsimulated body takes no part";
    off.setSimulated(true);
    step(50);
    EXPECT_LT(off.position().y, 1.0f);
}

// Box2D leaves sleeping bodies out of the simulation. Unless a change to a static collider wakes
// its neighbours, the ball would hang in the air or miss the new contact.
TEST_F(PhysicsTest, MovingOrGrowingStaticCollidersWakeSleepingBodies) {
    eng::Object& f = floor();
    auto& rb = ball("Ball", {0.0f, 0.5f});
    recorder(rb.object(), "ball");
    step(100);
    ASSERT_TRUE(rb.isSleeping());
    // The floor drops away under the sleeping ball: it falls after it.
    f.transform().setPosition({0.0f, -5.5f, 0.0f});
    step(80);
    EXPECT_NEAR(rb.position().y, -4.5f, 0.05f);
    ASSERT_TRUE(rb.isSleeping());
    // A static box growing into the sleeping ball touches it.
    eng::Object& side = make("Side", {2.0f, -4.5f});
    auto& box = side.addComponent<eng::BoxCollider2D>();
    box.setSize({0.5f, 0.5f});
    // At first the box's left face is at 1.75 and the ball ends at 0.5, so there must be no
    // contact yet. The later begin line then belongs to the size change.
    step(2);
    EXPECT_TRUE(lines("ball.begin:Side").empty());
    box.setSize({3.0f, 0.5f});  // left face now at x = 0.5: touches the ball
    step(2);
    EXPECT_EQ(lines("ball.begin:Side").size(), 1u);
}

TEST_F(PhysicsTest, ReparentedColliderMovesToItsNewAncestorsBody) {
    physics.setGravity({0.0f, 0.0f});
    auto& first = ball("First", {0.0f, 0.0f}, 0.5f, 1.0f);
    auto& second = ball("Second", {10.0f, 0.0f}, 0.5f, 1.0f);
    eng::Object& part = make("Part", {0.0f, 2.0f});
    auto& box = part.addComponent<eng::BoxCollider2D>();
    step();
    EXPECT_EQ(box.attachedRigidBody(), nullptr);
    part.setParent(&first.object());
    step();
    EXPECT_EQ(box.attachedRigidBody(), &first);
    part.setParent(&second.object());
    step();
    EXPECT_EQ(box.attachedRigidBody(), &second);
    // The old body must let go of the part and keep just its own circle, while the new one has two
    // colliders and still its set mass of 1.
    EXPECT_EQ(first.attachedColliders().size(), 1u);
    EXPECT_EQ(second.attachedColliders().size(), 2u);
    EXPECT_EQ(second.box2dBody()->GetMass(), 1.0f);
    // The part sits where its transform is, now carried by the second body.
    second.setVelocity({1.0f, 0.0f});
    step(50);
    EXPECT_EQ(physics.overlapPoint(part.transform().position().xy()), &box);
    // Changing the parent keeps the world position, so the part stays at x = 0 although its new
    // body is at 10. One second at speed 1 then carries it to 1.
    EXPECT_NEAR(part.transform().position().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, ChildBodyUnderAFallingParentBodyIsSimulatedOnItsOwn) {
    // The child is made first, so that it also comes first in the body list.
    eng::Object& holder = make("Holder", {0.0f, 10.0f});
    eng::Object& child = make("Child", {5.0f, 0.0f}, &holder);
    auto& crb = child.addComponent<eng::RigidBody2D>();
    crb.setGravityScale(0.0f);
    child.addComponent<eng::CircleCollider2D>();
    auto& prb = holder.addComponent<eng::RigidBody2D>();
    holder.addComponent<eng::CircleCollider2D>();
    step(30);
    EXPECT_LT(prb.position().y, 9.0f) << "the parent fell";
    // The child has its own body, so the parent's fall must not drag it along; its local offset
    // has to change instead. This differs from the fully frozen child above, which does follow its
    // parent.
    EXPECT_EQ(crb.position(), (Vec2{5.0f, 10.0f})) << "the weightless child stayed";
    EXPECT_EQ(child.transform().position().xy(), (Vec2{5.0f, 10.0f}));
}

TEST_F(PhysicsTest, NonFiniteValuesNeverReachTheWorld) {
    testing_support::LogCapture log;
    floor();
    auto& rb = ball("Ball", {0.0f, 0.5f});
    auto& circle = *rb.object().getComponent<eng::CircleCollider2D>();
    float nan = std::nanf("");
    float inf = std::numeric_limits<float>::infinity();
    step();
    rb.setVelocity({nan, 0.0f});
    rb.addForce({0.0f, inf});
    rb.addImpulse({nan, nan});
    circle.setRadius(nan);
    circle.setOffset({inf, 0.0f});
    rb.transform().setPosition({nan, 1.0f, 0.0f});
    step(3);
    // Six bad writes were made: velocity, force, impulse, radius, offset and position. Each has to
    // be reported at least once.
    EXPECT_GE(log.count("non-finite"), 6u);
    // The transform was given the bad position, so a finite one is written before the ball is
    // expected to rest normally again. The radius of 0.5 below shows that a refused write keeps
    // the old value.
    rb.transform().setPosition({0.0f, 0.5f, 0.0f});
    step(10);
    EXPECT_TRUE(std::isfinite(rb.position().x));
    EXPECT_NEAR(rb.position().y, 0.5f, 0.02f);
    EXPECT_EQ(circle.radius(), 0.5f);
    EXPECT_NE(physics.overlapPoint({0.0f, 0.5f}), nullptr);
}

TEST_F(PhysicsTest, StaticCollidersShareOneBodyUntilOneMoves) {
    floor();
    eng::Object& a = make("Crate A", {-3.0f, 0.5f});
    a.addComponent<eng::BoxCollider2D>();
    eng::Object& b = make("Crate B", {3.0f, 0.5f});
    b.addComponent<eng::BoxCollider2D>();
    auto& rb = ball("Ball", {3.0f, 2.0f}, 0.25f);
    recorder(rb.object(), "ball");
    step(60);
    b2World& world = physics.world().world;
    // The joints' ground, the shared static body and the ball.
    EXPECT_EQ(world.GetBodyCount(), 3);
    ASSERT_EQ(lines("ball.begin:Crate B").size(), 1u);
    EXPECT_NEAR(rb.position().y, 1.25f, 0.02f) << "the ball rests on crate B";
    // The ray starts at 1.2 and ends at 0.9, so it can reach a crate's top at 1.0 but not the
    // floor at 0. "nothing" therefore means that the crate is gone.
    auto hitAt = [&](Vec2 from) {
        eng::RaycastHit2D h = physics.raycast(from, {0.0f, -1.0f}, 0.3f);
        return h ? h.object->name() : std::string("nothing");
    };
    EXPECT_EQ(hitAt({-3.0f, 1.2f}), "Crate A");
    // Crate A moves: its fixture is rebuilt where it now is, and nothing of it stays behind.
    a.transform().setPosition({-6.0f, 0.5f, 0.0f});
    EXPECT_EQ(hitAt({-3.0f, 1.2f}), "nothing");
    EXPECT_EQ(hitAt({-6.0f, 1.2f}), "Crate A");
    step(5);
    EXPECT_EQ(world.GetBodyCount(), 4);
    // Later moves of the same crate keep its contacts; the other crate still holds the ball.
    a.transform().setPosition({-7.0f, 0.5f, 0.0f});
    EXPECT_EQ(hitAt({-7.0f, 1.2f}), "Crate A");
    step(5);
    EXPECT_EQ(world.GetBodyCount(), 4);
    EXPECT_NEAR(rb.position().y, 1.25f, 0.02f);
    // Rebuilding the shared body when crate A left it would have ended the ball's contact with
    // crate B, which this rules out.
    EXPECT_TRUE(lines("ball.end:Crate B").empty());
}
