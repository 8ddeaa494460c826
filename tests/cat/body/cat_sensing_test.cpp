// The bodies' sensing: the down, left and right rays and the solid wall contact decide the jump
// entry of the body and the climb permission of the whole cat.
#include <gtest/gtest.h>

#include <functional>

#include "tests/cat/cat_fixture.h"

using cat_test::addBox;
using cat_test::Rig;
using game::PlayerCollisionControl;
using game::PlayerJump;

namespace {

constexpr int kSensor = 4;  // the body under test stands at (0, 0); the others far away

// Body i stands at x = -80 + 20 * i, which puts body 4 at 0 and its nearest neighbours 20 units
// away. Only the sensing body gets a PlayerCollisionControl, so whatever changes on the others was
// written by it.
cat_test::RigOptions sensorRig() {
    cat_test::RigOptions o;
    o.sensingBody = kSensor;
    o.spacing = 20.0f;
    o.origin = {-20.0f * kSensor, 0.0f};
    return o;
}

// Takes body 0 as the reference and reports each body that differs, without stopping the test,
// then returns the reference value.
bool climbOfAll(Rig& rig) {
    bool first = rig.jump(0).climbAllowed;
    for (int i = 1; i < 9; ++i) EXPECT_EQ(rig.jump(i).climbAllowed, first) << "climb is written on all nine";
    return first;
}

}  // namespace

TEST(CatSensing, RaysGrantTheJumpEntryAndTheCatsClimb) {
    // The sensing body has radius 0.3: a ray reaches 0.5 below it and 0.31 beside it.
    struct Case {
        const char* name;
        std::function<void(eng::Engine&)> build;
        // The state written just before the measured frame. A value opposite to the expected one
        // proves that the frame wrote it; an equal one shows that the frame left it alone or wrote
        // the same.
        bool entryBefore, climbBefore;
        bool entry, climb;
    };
    // The body's edge lies 0.3 from its centre. A box at y -0.6 with height 0.2 has its top at
    // -0.5, 0.2 below that edge, and a box at x 0.55 with width 0.2 has its face at 0.45, 0.15
    // beside it, so both are within reach. In the row with a spike beside, the climb permission
    // stays as it was, while empty air clears it.
    const Case cases[] = {
        {"floor below", [](eng::Engine& e) { addBox(e, "Floor", "Floor", {0, -0.6f}, {4, 0.2f}); },
         false, true, true, false},
        {"mid-air", [](eng::Engine&) {}, true, true, false, false},
        {"spike trigger below", [](eng::Engine& e) { addBox(e, "Spike", "Spike", {0, -0.6f}, {4, 0.2f}, true); },
         false, false, true, false},
        {"wall below", [](eng::Engine& e) { addBox(e, "Ledge", "Wall", {0, -0.6f}, {4, 0.2f}); },
         false, false, true, false},
        {"untagged ground below leaves the entry as it was",
         [](eng::Engine& e) { addBox(e, "Crate", "Untagged", {0, -0.6f}, {4, 0.2f}); }, true, false, true, false},
        {"floor below and a wall beside",
         [](eng::Engine& e) {
             // Two colliders: the floor's top is at -0.5 and the wall stands on it, from -0.5 up
             // to 2.5.
             addBox(e, "Floor", "Floor", {0, -0.6f}, {4, 0.2f});
             addBox(e, "Wall", "Wall", {0.55f, 1.0f}, {0.2f, 3.0f});
         },
         false, false, true, true},
        {"a wall beside in mid-air",
         [](eng::Engine& e) { addBox(e, "Wall", "Wall", {-0.55f, 1.0f}, {0.2f, 3.0f}); }, false, false, true, true},
        {"a floor block beside",
         [](eng::Engine& e) { addBox(e, "Block", "Floor", {0.55f, 0.0f}, {0.2f, 0.4f}); }, false, false, true, true},
        {"a spike beside grants nothing",
         [](eng::Engine& e) { addBox(e, "Spike", "Spike", {0.55f, 0.0f}, {0.2f, 0.4f}); }, true, true, false, true},
        {"a corner of one collider: its side is not a wall",
         [](eng::Engine& e) {
             // One L-shaped collider with its top at -0.5 below the body and its inner face at x
             // 0.45 beside it, the same distances as in the floor and wall row. Here the down ray
             // and the side ray meet the same collider, so the jump entry is granted but no climb.
             eng::Object& o = e.createObject("Corner");
             o.setTag("Wall");
             o.setStatic(true);
             o.addComponent<eng::PolygonCollider2D>().setPoints(
                 {{-1.0f, -0.7f}, {0.65f, -0.7f}, {0.65f, 1.0f}, {0.45f, 1.0f}, {0.45f, -0.5f}, {-1.0f, -0.5f}});
         },
         false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(sensorRig());
        c.build(rig.engine());
        // The starts run in this frame and the rays already write their results, so the values
        // before the measured frame must be set after it.
        rig.frames(1);
        rig.controls().takeJumpCommand.fill(c.entryBefore);
        rig.setAllJump(&PlayerJump::climbAllowed, c.climbBefore);
        rig.frame();
        EXPECT_EQ(rig.controls().takeJumpCommand[kSensor], c.entry);
        EXPECT_EQ(climbOfAll(rig), c.climb);
        // The climb permission is shared by the whole cat, but each body owns its jump entry, so
        // the eight others must keep theirs.
        for (int i = 0; i < 9; ++i)
            if (i != kSensor) { EXPECT_EQ(rig.controls().takeJumpCommand[i], c.entryBefore) << "entry of body " << i; }
    }
}

TEST(CatSensing, WithTheRaysOffEveryFrameGrantsClimbingAndLeavesTheEntries) {
    for (bool entry : {false, true}) {
        SCOPED_TRACE(entry);
        Rig rig(sensorRig());
        rig.frames(1);
        // The switch is class-wide. Nothing stands near the body, so with the rays on these frames
        // would clear both the entry and the climb; with them off the climb must turn true and the
        // entry keep either starting value.
        PlayerCollisionControl::checkRaycasts = false;
        rig.controls().takeJumpCommand.fill(entry);
        rig.setAllJump(&PlayerJump::climbAllowed, false);
        rig.frames(3);
        EXPECT_TRUE(climbOfAll(rig));
        for (bool e : rig.controls().takeJumpCommand) EXPECT_EQ(e, entry);
    }
}

TEST(CatSensing, ASolidWallContactGrantsClimbingAndOtherTagsDoNot) {
    struct Case {
        const char* tag;
        bool climb;
    };
    for (const Case& c : {Case{"Wall", true}, Case{"Floor", false}, Case{"Spike", false}}) {
        SCOPED_TRACE(c.tag);
        Rig rig(sensorRig());
        // The probe notes the climb permission at the moment of contact. Reading it after the
        // frames would be too late, because rays that find nothing clear it again.
        auto& probe = rig.body(kSensor).addComponent<cat_test::Probe>();
        addBox(rig.engine(), "Ceiling", c.tag, {0.0f, 0.9f}, {4.0f, 0.2f});  // out of the rays' reach
        rig.frames(1);
        // The ceiling's underside is at 0.8 and the body's top at 0.3. At 3 units per second the
        // gap of 0.5 closes in under 0.2 s, well within the 20 frames.
        rig.rb(kSensor).setVelocity({0.0f, 3.0f});
        rig.frames(20);
        // Also guards the index below, since climbAtBegin is empty when no contact began.
        ASSERT_EQ(probe.begins, 1);
        EXPECT_EQ(probe.climbAtBegin[0], c.climb);
    }
}

TEST(CatSensing, TheBodyNumberComesFromTheName) {
    struct Case {
        const char* name;
        int id;
    };
    Rig rig(sensorRig());
    // Just "Liquid", one space and a single digit give a number here. Two digits, no digit, a
    // lower-case first letter or a trailing space all fall back to 0, which is also the lead
    // body's number.
    const Case cases[] = {{"Liquid 7", 7}, {"Liquid 10", 0}, {"Liquid", 0}, {"liquid 3", 0}, {"Liquid 3 ", 0}};
    std::vector<PlayerCollisionControl*> made;
    for (const Case& c : cases) made.push_back(&rig.engine().createObject(c.name).addComponent<PlayerCollisionControl>());
    // The number is read from the component after its first frame, when the starts have run.
    rig.frames(1);
    EXPECT_EQ(rig.pcc(kSensor)->id, kSensor);
    for (size_t k = 0; k < made.size(); ++k) EXPECT_EQ(made[k]->id, cases[k].id) << cases[k].name;
}
