/*
 * Checks the floor that fades after a contact and the two scripts that move a platform along a
 * list of points. The floor gets its contacts by direct calls, and its alpha, collider and flags
 * are then followed step by step, at 0.02 s a step. Platforms get their points before the first
 * step, in which they already head for point one. The expected step counts follow from the fade
 * rate, the waiting times and the step length, so a change to one of these moves the numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/level_objects/platforms/disappearing_floor.h"
#include "game/level_objects/platforms/linear_track_script.h"
#include "game/level_objects/platforms/track_script.h"
#include "tests/level_objects/level_fixture.h"

namespace level_test {
namespace {

using game::DisappearingFloor;
using game::LinearTrackScript;
using game::TrackScript;

// The sprite's alpha shows how far the fade has come, and the enabled state of the collider tells
// whether the floor still carries anything.
class FloorTest : public LevelTest {
public:
    DisappearingFloor& floor() {
        eng::Object& o = box("Vanishing Floor", "Floor", {0.0f, -0.5f}, {4.0f, 1.0f});
        o.addComponent<eng::SpriteRenderer>();
        return o.addComponent<DisappearingFloor>();
    }
    static float alpha(DisappearingFloor& f) { return f.object().getComponent<eng::SpriteRenderer>()->color.a; }
    static bool solid(DisappearingFloor& f) { return f.object().getComponent<eng::BoxCollider2D>()->enabled(); }
};

// Moving parties start the fade unless they are companions, and a static one is ignored even with
// the Player tag. Floor and party are destroyed after each case, with a step for the removal, so
// that no fade runs on into the next case.
TEST_F(FloorTest, WhoStartsTheFade) {
    struct Case {
        const char* tag;
        bool isStatic;
        bool starts;
        bool player;
    };
    for (Case k : {Case{"Player", false, true, true}, Case{"Enemy", false, true, false},
                   Case{"Untagged", false, true, false}, Case{"Companion", false, false, false},
                   Case{"Player", true, false, false}}) {
        DisappearingFloor& f = floor();
        f.latestCollisionIsPlayer = k.isStatic;  // a static party must leave it as it is
        eng::Object& other = box("Other", k.tag, {9.0f, 9.0f}, {1.0f, 1.0f});
        other.setStatic(k.isStatic);
        step();
        f.onContactBegin(contactWith(other));
        EXPECT_EQ(f.disappearing, k.starts) << k.tag << " " << k.isStatic;
        EXPECT_EQ(f.latestCollisionIsPlayer, k.isStatic ? true : k.player) << k.tag;
        engine.destroy(f.object());
        engine.destroy(other);
        step();
    }
}

TEST_F(FloorTest, FadesOutReturnsSixSecondsAfterTheContactAndLocksTheCatsJumpWhileGone) {
    game::UniversalControls& controls = canvas();
    DisappearingFloor& f = floor();
    eng::Object& cat = box("Liquid 0", "Player", {9.0f, 9.0f}, {1.0f, 1.0f});
    // A static party would be ignored, so the cat's box has to be movable for the contact to
    // count.
    cat.setStatic(false);
    step();
    f.onContactBegin(contactWith(cat));
    int steps = 0;
    while (solid(f) && steps < 100) {
        step();
        ++steps;
    }
    // The alpha falls by 0.03 per step: after 33 steps it is 0.01 and the floor still holds, after
    // 34 it is -0.02 and the collider goes off.
    EXPECT_EQ(steps, 34);
    EXPECT_NEAR(alpha(f), -0.02f, 1e-5f);
    // Gone: every step's jump lock clears the permissions the sensing grants.
    controls.takeJumpCommand.fill(true);
    step(2);
    for (bool allowed : controls.takeJumpCommand) EXPECT_FALSE(allowed);

    // 6 s (300 steps) after the contact the floor starts back; it is solid again at alpha 1.
    step(300 - 34 - 2 - 1);
    // The 34 fading steps, the 2 of the jump lock and these 263 make 299, one short of the 300 at
    // which the floor turns back.
    EXPECT_FALSE(solid(f));
    EXPECT_TRUE(f.disappearing);
    step();
    EXPECT_FALSE(f.disappearing);
    int back = 0;
    while (!solid(f) && back < 100) {
        step();
        ++back;
    }
    // The way back starts at -0.02, and 34 steps of 0.03 add 1.02, which ends at exactly 1.
    EXPECT_EQ(back, 34);
    EXPECT_EQ(alpha(f), 1.0f);
}

// The second contact comes 100 steps after the first. Had it restarted the six seconds, the floor
// would still be disappearing at step 300 and would turn back only at step 400.
TEST_F(FloorTest, ContactsWhileNotOpaqueDoNotRestartIt) {
    DisappearingFloor& f = floor();
    eng::Object& box1 = box("Box", "Untagged", {9.0f, 9.0f}, {1.0f, 1.0f});
    box1.setStatic(false);
    step();
    f.onContactBegin(contactWith(box1));
    step(100);  // gone
    f.onContactBegin(contactWith(box1));
    step(300 - 100);  // 6 s after the first contact
    EXPECT_FALSE(f.disappearing);
}

class TrackTest : public LevelTest {
public:
    template <class T>
    T& track(std::vector<Vec3> points, Vec2 at = {0.0f, 0.0f}) {
        eng::Object& o = make("Platform", at);
        // The platform starts out static so that a test can see the script clear the flag in its
        // first step.
        o.setStatic(true);
        auto& t = o.addComponent<T>();
        t.points = std::move(points);
        return t;
    }
    static Vec3 at(eng::Behaviour& b) { return b.transform().position(); }
};

// The index moves on at step 151 and again at step 301, wrapping from 2 to 0. The position follows
// one step behind the index, hence the single step before each position check. The z of 5 in point
// one is ignored.
TEST_F(TrackTest, TrackScriptTargetsPointOneFirstAdvancesEveryWaitAndWraps) {
    TrackScript& t = track<TrackScript>({{0, 0, 0}, {2, 1, 5}, {4, -1, 0}});
    step();
    EXPECT_FALSE(t.object().isStatic());
    EXPECT_EQ(t.currentlyRunning, 1);
    EXPECT_EQ(at(t), Vec3(2, 1, 0));  // snapped, z kept
    // It started at 0.02 s; the next point is chosen 3 s later, and reached in the step after.
    step(149);
    EXPECT_EQ(t.currentlyRunning, 1);
    step();
    EXPECT_EQ(t.currentlyRunning, 2);
    step();
    EXPECT_EQ(at(t), Vec3(4, -1, 0));
    step(149);
    EXPECT_EQ(t.currentlyRunning, 0);
    step();
    EXPECT_EQ(at(t), Vec3(0, 0, 0));
}

// From the origin towards (2, 4), a factor of 0.5 gives (1, 2) after one step. A factor of 5 is
// capped at 1 and lands on the target instead of overshooting to x = 10. A disabled axis keeps its
// coordinate, and point zero at (9, 9) must not show up.
TEST_F(TrackTest, TrackScriptEasingAndDisabledAxes) {
    struct Case {
        float lerp;
        bool disableX, disableY;
        Vec3 afterOneStep;
    };
    for (Case k : {Case{0.5f, false, false, {1.0f, 2.0f, 0.0f}}, Case{0.5f, true, false, {0.0f, 2.0f, 0.0f}},
                   Case{5.0f, false, true, {2.0f, 0.0f, 0.0f}}, Case{1.0f, true, true, {0.0f, 0.0f, 0.0f}}}) {
        TrackScript& t = track<TrackScript>({{9, 9, 0}, {2, 4, 0}});
        t.lerpSpeed = k.lerp;
        t.disableX = k.disableX;
        t.disableY = k.disableY;
        step();
        EXPECT_EQ(at(t), k.afterOneStep) << k.lerp << k.disableX << k.disableY;
        engine.destroy(t.object());
        step();
    }
}

TEST_F(TrackTest, ASinglePointHoldsAndAnEmptyListNeitherMovesNorFails) {
    TrackScript& one = track<TrackScript>({{3, 3, 0}});
    TrackScript& none = track<TrackScript>({}, {1.0f, 1.0f});
    LinearTrackScript& lineNone = track<LinearTrackScript>({}, {1.0f, 1.0f});
    // 200 steps are 4 s, longer than the 3 s wait, so the index has had its chance to advance:
    // with one point it stays at 0, and with none there is nothing to look up.
    step(200);
    EXPECT_EQ(one.currentlyRunning, 0);
    EXPECT_EQ(at(one), Vec3(3, 3, 0));
    EXPECT_EQ(at(none), Vec3(1, 1, 0));
    EXPECT_EQ(at(lineNone), Vec3(1, 1, 0));
}

// The platform moves along x by 0.05 per step and leaves y alone, although the target's y is 7. It
// needs about 20 steps, so after 41 it must be standing at the target or within one step of it.
TEST_F(TrackTest, LinearTrackStepsTowardTheTargetAndStops) {
    LinearTrackScript& t = track<LinearTrackScript>({{0, 0, 0}, {1, 7, 0}});
    step();
    EXPECT_FLOAT_EQ(at(t).x, 0.05f);
    EXPECT_EQ(at(t).y, 0.0f);
    step(40);
    const float x = at(t).x;
    EXPECT_TRUE(game::approximately(x, 1.0f) || std::fabs(x - 1.0f) <= 0.05f) << x;
    // Not a whole number of steps away: it oscillates across the target by one step.
    LinearTrackScript& odd = track<LinearTrackScript>({{0, 0, 0}, {0.12f, 0, 0}}, {0.0f, 3.0f});
    step(3);
    float prev = at(odd).x;
    for (int i = 0; i < 6; ++i) {
        step();
        EXPECT_NEAR(std::fabs(at(odd).x - prev), 0.05f, 1e-5f);
        EXPECT_LT(std::fabs(at(odd).x - 0.12f), 0.06f);
        prev = at(odd).x;
    }
}

// The tolerance scales with the values: around 1000 it is about 0.001, so a gap of 0.0009 passes
// and 0.002 does not. Near zero it shrinks as well, so 1e-6 does not count as zero.
TEST(LinearTrackTolerance, RelativeOneInAMillion) {
    EXPECT_TRUE(game::approximately(1000.0f, 1000.0009f));
    EXPECT_FALSE(game::approximately(1000.0f, 1000.002f));
    EXPECT_TRUE(game::approximately(0.0f, 0.0f));
    EXPECT_FALSE(game::approximately(0.0f, 1e-6f));
}

}  // namespace
}  // namespace level_test
