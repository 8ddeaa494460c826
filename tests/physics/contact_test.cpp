/*
 * Drives small scenes one physics step at a time and compares the events that listeners write into
 * a shared text journal with the lines expected, in order. A typical test lets contacts start,
 * clears the journal, changes one thing (a velocity, a collider, a layer, an object's life) and
 * checks what that change alone produced. The clearing matters because many checks compare the
 * whole journal. Scenes are built with the fixture's helpers, and one test builds its scene from
 * JSON instead.
 */
#include <box2d/box2d.h>

#include "tests/physics/physics_fixture.h"

using namespace physics_test;

namespace {

// Records when, in the frame, it saw a contact: during the step callbacks or after.
class StepProbe : public eng::Behaviour {
public:
    // Borrowed from the test. It must be set before the first step, since both callbacks use it
    // without a null check.
    std::vector<std::string>* journal = nullptr;
    void onStep() override { journal->push_back("step-callback"); }
    void onContactBegin(const eng::Collision&) override { journal->push_back("contact"); }
};

}  // namespace

TEST_F(PhysicsTest, BeginStayEndArriveOncePerPairToTheBodyObjectFirstThenTheChild) {
    physics.setGravity({0.0f, 0.0f});
    floor();
    // A body whose collider sits on a child; a second collider on the child adds another shape
    // of a different collider: each collider pair reports on its own.
    auto& body = make("Body", {0.0f, 3.0f}).addComponent<eng::RigidBody2D>();
    // With a parent given, the position is local, so the feet start at the body's own (0, 3).
    eng::Object& feet = make("Feet", {0.0f, 0.0f}, &body.object());
    feet.addComponent<eng::PolygonCollider2D>().setPoints(  // concave: several shapes, one collider
        {{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}, {-0.5f, 0.0f}, {-0.5f, 0.5f}, {-1, 0.5f}});
    recorder(body.object(), "body");
    recorder(feet, "feet");
    auto& disabled = recorder(feet, "disabled");
    disabled.setEnabled(false);

    // Without gravity the underside starts at y = 2.5 and drops 5 * 0.02 = 0.1 per step, so the
    // touch is due after about 25 steps, well inside the 60 allowed.
    body.setVelocity({0.0f, -5.0f});
    int beganAt = -1;
    for (int i = 0; i < 60 && beganAt < 0; ++i) {
        step();
        if (!lines("begin").empty()) beganAt = i;
    }
    ASSERT_GE(beganAt, 0);
    // One line per listener although the concave collider has several shapes. The filter would
    // also match a line from the disabled recorder, so this covers its silence too.
    EXPECT_EQ(lines("begin"), (std::vector<std::string>{"body.begin:Floor", "feet.begin:Floor"}));
    journal.clear();
    step(3);
    // Three steps times two enabled recorders gives six lines; a stay for each shape would give
    // more.
    EXPECT_EQ(journal.size(), 6u);
    EXPECT_EQ(lines("body.stay").size(), 3u);
    EXPECT_EQ(lines("feet.stay").size(), 3u);
    EXPECT_EQ(journal[0], "body.stay:Floor");
    EXPECT_EQ(journal[1], "feet.stay:Floor");

    journal.clear();
    // Rises 0.4 per step, so five steps carry the feet about 2 units clear of the floor.
    body.setVelocity({0.0f, 20.0f});
    body.setGravityScale(0.0f);
    step(5);
    EXPECT_EQ(lines("end"), (std::vector<std::string>{"body.end:Floor", "feet.end:Floor"}));
    // Covers only the time since the last clear; the exact begin list and the count of six cover
    // the earlier phases.
    EXPECT_TRUE(lines("disabled").empty());
}

TEST_F(PhysicsTest, ContactsAreDeliveredAfterTheWorldStepInBeginStayEndOrder) {
    floor();
    // A radius of 0.5 centred at y = 0.5 just reaches the floor's top at 0, so the very first step
    // begins the contact.
    auto& a = ball("A", {0.0f, 0.5f});
    auto& probe = a.object().addComponent<StepProbe>();
    probe.journal = &journal;
    step();
    ASSERT_EQ(journal, (std::vector<std::string>{"step-callback", "contact"}));
    // Keeps "step-callback" lines out of the exact comparisons below. The recorder added next
    // joins after the floor contact began, so it gets stays for the floor and no begin.
    probe.setEnabled(false);

    // One step in which one pair begins, one stays and one ends: begins, stays, ends.
    recorder(a.object(), "a");
    auto& b = ball("B", {0.0f, 1.5f});  // sits on A
    // The wall's left face is at 0.52 - 0.05 = 0.47, which cuts 0.03 into the ball's side at 0.5.
    eng::Object& wall = make("Wall", {0.52f, 0.5f});
    wall.addComponent<eng::BoxCollider2D>().setSize({0.1f, 2.0f});
    step();
    journal.clear();
    wall.getComponent<eng::BoxCollider2D>()->setEnabled(false);  // the wall's contact ends at once
    ASSERT_EQ(journal, (std::vector<std::string>{"a.end:Wall"}));
    b.setVelocity({0.0f, 30.0f});
    // Box2D updates contacts before it moves bodies, so this step still finds B touching A. The
    // end comes out of the next step, the same one that begins the contact with Wall2.
    step();  // B flies off during this step's solve
    journal.clear();
    eng::Object& wall2 = make("Wall2", {-0.52f, 0.5f});
    wall2.addComponent<eng::BoxCollider2D>().setSize({0.1f, 2.0f});
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.begin:Wall2", "a.stay:Floor", "a.end:B"}));
}

TEST_F(PhysicsTest, CollisionRecordCarriesTheOtherSidePointsNormalAndRelativeVelocity) {
    physics.setGravity({0.0f, 0.0f});
    floor();
    auto& rb = ball("Ball", {0.0f, 0.5f}, 0.5f);
    auto& r = recorder(rb.object(), "ball");
    rb.setVelocity({1.0f, -3.0f});
    step();
    ASSERT_FALSE(r.collisions.empty());
    // Refers into the recorder's vector, which is fine as long as no later step adds events and
    // makes it reallocate.
    const eng::Collision& c = r.collisions.front();
    EXPECT_EQ(c.otherObject.get(), engine.find("Floor"));
    EXPECT_EQ(c.otherCollider.get(), engine.find("Floor")->getComponent<eng::BoxCollider2D>());
    EXPECT_EQ(c.collider.get(), rb.object().getComponent<eng::CircleCollider2D>());
    EXPECT_EQ(c.rigidBody.get(), &rb);
    // The floor has a collider but no RigidBody2D, so this handle is empty.
    EXPECT_FALSE(c.otherRigidBody);
    EXPECT_EQ(c.otherTag, "Untagged");
    ASSERT_EQ(c.contactCount(), 1);
    EXPECT_NEAR(c.contacts[0].point.x, 0.0f, 0.05f);
    EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-5f) << "points from the floor toward the ball";
    EXPECT_EQ(c.contacts[0].collider.get(), c.collider.get());
    EXPECT_EQ(c.contacts[0].otherCollider.get(), c.otherCollider.get());
    // The other side's velocity minus the own one: 0 - 1 = -1 and 0 - (-3) = 3. It is the approach
    // speed from before the solver stops the ball.
    EXPECT_FLOAT_EQ(c.relativeVelocity.x, -1.0f);
    EXPECT_FLOAT_EQ(c.relativeVelocity.y, 3.0f);
}

TEST_F(PhysicsTest, TriggersReportOverlapsToBothSides) {
    physics.setGravity({0.0f, 0.0f});
    eng::Object& zone = make("Zone", {0.0f, 0.0f});
    auto& box = zone.addComponent<eng::BoxCollider2D>();
    box.setSize({2.0f, 2.0f});
    box.setTrigger(true);
    recorder(zone, "zone");
    auto& rb = ball("Ball", {-3.0f, 0.0f}, 0.25f);
    recorder(rb.object(), "ball");
    // At 0.1 per step, 80 steps take the ball from -3 to about 5, past the zone's far edge at 1,
    // so begin, stays and end all fall within the run.
    rb.setVelocity({5.0f, 0.0f});
    step(80);  // passes right through
    EXPECT_EQ(lines("tbegin"), (std::vector<std::string>{"zone.tbegin:Ball", "ball.tbegin:Zone"}));
    EXPECT_EQ(lines("tend"), (std::vector<std::string>{"zone.tend:Ball", "ball.tend:Zone"}));
    EXPECT_FALSE(lines("zone.tstay:Ball").empty());
    // The leading dot keeps the "tbegin" lines out of the match.
    EXPECT_TRUE(lines(".begin:").empty()) << "no solid contact with a trigger";
    EXPECT_GT(rb.position().x, 3.0f) << "a trigger does not stop the ball";
}

TEST_F(PhysicsTest, RemovingATouchingObjectGivesOneEndEventAndNothingToTheRemoved) {
    floor();
    auto& rb = ball("Ball", {0.0f, 0.5f});
    recorder(rb.object(), "ball");
    recorder(*engine.find("Floor"), "floor");
    step(3);
    ASSERT_EQ(lines("ball.begin").size(), 1u);
    journal.clear();
    engine.destroy(*engine.find("Floor"));
    step(3);
    EXPECT_EQ(lines(".end"), (std::vector<std::string>{"ball.end:Floor"}));
    // Labels are lower case and object names capitalised, so this finds lines written by the
    // floor's recorder but not "ball.end:Floor".
    EXPECT_TRUE(lines("floor.").empty()) << "the removed side hears nothing";
    EXPECT_TRUE(lines(".begin").empty());
    auto& r = *rb.object().getComponent<ContactRecorder>();
    // Read after the floor is gone, so the name has to live in the record itself and cannot be
    // looked up through the object.
    EXPECT_EQ(r.collisions.back().otherName, "Floor") << "the end names the removed side";
}

namespace {
// Removes whatever touches its object.
class Destroyer : public eng::Behaviour {
public:
    void onContactBegin(const eng::Collision& c) override {
        // Runs in the middle of event delivery. The object is only marked here and goes later, so
        // the floor's next listener still gets this same begin.
        if (eng::Object* o = c.otherObject.get()) engine().destroy(*o);
    }
};
}  // namespace

TEST_F(PhysicsTest, ObjectMarkedForRemovalHearsNothingMore) {
    eng::Object& f = floor();
    f.addComponent<Destroyer>();  // hears the begin first: its collider is the older one
    recorder(f, "floor");
    auto& rb = ball("Ball", {0.0f, 0.5f});
    recorder(rb.object(), "ball");
    step(3);
    EXPECT_EQ(engine.find("Ball"), nullptr);
    // The ball's recorder is missing even the begin, because the mark was set before its turn
    // came. The floor, which stays, gets a complete begin and end pair.
    EXPECT_EQ(journal, (std::vector<std::string>{"floor.begin:Ball", "floor.end:Ball"}));
}

TEST_F(PhysicsTest, DisablingEnablingAndTriggerSwitchingGiveMatchingEvents) {
    floor();
    auto& rb = ball("Ball", {0.0f, 0.5f});
    auto& circle = *rb.object().getComponent<eng::CircleCollider2D>();
    recorder(rb.object(), "ball");
    recorder(*engine.find("Floor"), "floor");
    step(2);
    journal.clear();

    // Both sides heard the begin, so both hear the end (older collider's side first).
    circle.setEnabled(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"floor.end:Ball", "ball.end:Floor"}));
    journal.clear();
    circle.setEnabled(false);  // again: nothing
    // Undoes any drift from the first steps, so the ball touches the floor again when its collider
    // returns.
    rb.setPosition({0.0f, 0.5f});
    circle.setEnabled(true);
    step();
    // The re-enabled collider is still the younger one.
    EXPECT_EQ(journal, (std::vector<std::string>{"floor.begin:Ball", "ball.begin:Floor"}));
    journal.clear();

    circle.setTrigger(true);  // the solid contact ends at once, the overlap begins next step
    EXPECT_EQ(journal, (std::vector<std::string>{"floor.end:Ball", "ball.end:Floor"}));
    journal.clear();
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"floor.tbegin:Ball", "ball.tbegin:Floor"}));
    journal.clear();
    rb.object().setActive(false);
    // Unlike disabling just the collider, deactivating the object silences its own recorder too,
    // so only the floor's side is told.
    EXPECT_EQ(journal, (std::vector<std::string>{"floor.tend:Ball"}));
}

TEST_F(PhysicsTest, LayerMatrixFiltersContactsAndLayerChangesRefilter) {
    floor();
    auto& rb = ball("Ball", {0.0f, 3.0f});
    rb.object().setLayer(8);
    physics.setLayerCollision(0, 8, false);
    recorder(rb.object(), "ball");
    // 80 steps are 1.6 s of falling; the limit of -1 below is the underside of the floor.
    step(80);
    EXPECT_LT(rb.position().y, -1.0f) << "fell through the floor";
    EXPECT_TRUE(lines("begin").empty());
    // Set as (0, 8) and read as (8, 0): the order of the two layers does not matter.
    EXPECT_FALSE(physics.layersCollide(8, 0));
    EXPECT_TRUE(physics.layersCollide(8, 8));

    auto& second = ball("Second", {5.0f, 0.5f});
    recorder(second.object(), "second");
    step(2);
    ASSERT_EQ(lines("second.begin:Floor").size(), 1u);
    // The contact already exists here, so the change must end it and not just block new ones.
    second.object().setLayer(8);
    step(2);
    EXPECT_EQ(lines("second.end:Floor").size(), 1u);
}

TEST_F(PhysicsTest, SceneFilesDeclareThePhysicsComponents) {
    eng::registerPhysicsTypes();
    testing_support::LogCapture log;
    eng::Json scene = eng::Json::parse(R"({ "objects": [
      { "name": "Floor", "position": [0, -0.5, 0],
        "components": [ { "type": "BoxCollider2D", "size": [40, 1], "friction": 0.6 } ] },
      { "name": "Zone", "position": [8, 2, 0],
        "components": [ { "type": "CircleCollider2D", "radius": 1.5, "isTrigger": true },
                        { "type": "AreaEffector2D", "forceAngle": 90, "forceMagnitude": 30, "colliderMask": -1 } ] },
      { "name": "Ball", "id": "ball", "position": [0, 3, 0],
        "components": [ { "type": "RigidBody2D", "mass": 2.5, "gravityScale": 0.5, "linearDrag": 0.1,
                          "constraints": ["FreezeRotation"], "collisionDetection": "Continuous",
                          "bodyType": "Dynamic", "sleepingAllowed": false },
                        { "type": "CircleCollider2D", "radius": 0.25, "offset": [0, 0] } ] },
      { "name": "Second", "position": [1, 3, 0],
        "components": [ { "type": "RigidBody2D", "mass": 1 },
                        { "type": "PolygonCollider2D", "points": [[0,0],[1,0],[0,1]] },
                        { "type": "DistanceJoint2D", "connectedBody": "ball", "distance": 1.5 } ] },
      { "name": "Ramp", "components": [ { "type": "EdgeCollider2D", "points": [[-3, 5], [3, 5]] },
                                        { "type": "BoxCollider2D", "size": [1, 1], "unknownField": 1 } ] }
    ] })");
    engine.buildFromData(scene, "test scene");
    // An unknown field is logged once and does not stop the rest of the scene from being built.
    EXPECT_EQ(log.count("unknownField"), 1u);
    eng::Object* ball = engine.find("Ball");
    ASSERT_NE(ball, nullptr);
    auto* rb = ball->getComponent<eng::RigidBody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->mass(), 2.5f);
    EXPECT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_EQ(rb->constraints(), eng::Constraints2D::FreezeRotation);
    EXPECT_EQ(rb->collisionDetection(), eng::CollisionDetection::Continuous);
    EXPECT_FALSE(rb->sleepingAllowed());
    step();
    // The declared mass must reach the Box2D body, in place of one worked out from the collider's
    // area.
    EXPECT_EQ(rb->box2dBody()->GetMass(), 2.5f);
    auto* joint = engine.find("Second")->getComponent<eng::DistanceJoint2D>();
    // The joint refers to the scene id "ball", not to the object name "Ball".
    EXPECT_EQ(joint->connectedBody(), rb);
    EXPECT_EQ(joint->distance(), 1.5f);
    EXPECT_FALSE(joint->autoConfigureDistance());
    EXPECT_TRUE(engine.find("Zone")->getComponent<eng::CircleCollider2D>()->isTrigger());
    EXPECT_EQ(engine.find("Zone")->getComponent<eng::AreaEffector2D>()->forceMagnitude, 30.0f);
}

TEST_F(PhysicsTest, RemovingAnObjectInsideATriggerEndsTheOverlapWithItsCollider) {
    physics.setGravity({0.0f, 0.0f});
    eng::Object& zone = make("Checkpoint", {0.0f, 0.0f});
    auto& box = zone.addComponent<eng::BoxCollider2D>();
    box.setSize({4.0f, 4.0f});
    box.setTrigger(true);
    recorder(zone, "zone");
    // The visitor's collider sits on a child of its body.
    auto& body = make("Visitor", {0.0f, 0.0f}).addComponent<eng::RigidBody2D>();
    eng::Object& part = make("Part", {0.5f, 0.0f}, &body.object());
    part.addComponent<eng::CircleCollider2D>();
    step(2);
    // Trigger events hand over the collider, whose object is the child, so the journal says "Part"
    // and not "Visitor".
    ASSERT_EQ(journal, (std::vector<std::string>{"zone.tbegin:Part", "zone.tstay:Part"}));
    journal.clear();
    engine.destroy(body.object());  // still there, and overlapping, until the removal point
    step();
    // Filtered because the part still overlaps when the step starts, so a stay may come before the
    // end.
    EXPECT_EQ(lines("tend"), (std::vector<std::string>{"zone.tend:Part"}));
    EXPECT_EQ(engine.find("Visitor"), nullptr);
    journal.clear();
    step(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsTest, BehavioursAddedOrRemovedDuringAContactHearOnlyWhileTheyAreThere) {
    floor();
    auto& rb = ball("Ball", {0.0f, 0.5f});
    // Keeps the number of stays below from depending on whether the resting ball has fallen
    // asleep.
    rb.setSleepingAllowed(false);
    step(2);
    auto& late = recorder(rb.object(), "late");
    step();
    // A listener that joins a running contact gets its stays, with no begin made up for it.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.stay:Floor"}));
    journal.clear();
    engine.destroy(late);  // marked for removal: hears nothing more
    step();
    EXPECT_TRUE(journal.empty());
    recorder(rb.object(), "later");
    step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"later.stay:Floor", "later.stay:Floor"}));
}
