// The companion pack's hero block and its countdown: the speed easing, the three abilities picked
// by the pack's third, the phase, death and checkpoints, and the countdown with its penalties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/post/post_effects.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "game/cat/companions/real_companion.h"
#include "game/cat/companions/real_companion_timer.h"
#include "game/level_objects/pack/lp1_enemy.h"
#include "tests/cat/controls/dispatcher_fixture.h"

namespace {

using dispatcher_test::DispatcherTest;
using dispatcher_test::Level;
using dispatcher_test::SceneOptions;
using game::RealCompanion;
using game::RealCompanionTimer;

// The phase test puts this on the floor to count contacts as they begin, which shows whether a
// resting contact is kept or ended and begun again.
struct ContactCounter final : eng::Behaviour {
    int begins = 0;
    void onContactBegin(const eng::Collision&) override { ++begins; }
};

// Without a floor the hero block also loses its gravity, so it hangs at height 5 and a velocity
// change can be traced to the input a test gives it.
struct HeroScene {
    bool floor = true;
    bool timer = true;
    int time = 100;  // the timer's designer time
};

// A pack scene: the pack camera with its bloom, the hero block (resting on a floor, or floating
// without gravity), and the countdown text under the level's canvas.
SceneOptions heroScene(HeroScene h = {}) {
    SceneOptions o{.cat = false};
    // The lambda runs later, while the level loads, so it takes h by copy; a reference to the
    // parameter would dangle by then.
    o.extra = [h](eng::Engine& e) {
        e.buildFromData(eng::Json::parse(R"({"objects": [
            {"name": "Main Camera LP1", "position": [0, 0, -10], "components": [{"type": "Camera"}, {"type": "Bloom"}]},
            {"template": "Loading Cover", "name": "Loading Cover"}]})"),
                        "test pack camera");
        if (h.floor)
            e.buildFromData(eng::Json::parse(R"({"objects": [{"name": "Floor", "tag": "Floor", "static": true,
                "position": [0, -1, 0], "scale": [40, 1, 1], "components": [{"type": "BoxCollider2D", "size": [1, 1]}]}]})"),
                            "test floor");
        // The floor box is one unit high around -1, so its top lies at -0.5; the block starts just
        // above that and still has to settle, which is why tests that need a resting contact run
        // some frames first.
        eng::Object* hero = e.instantiate("Real Companion", eng::Vec3{0, h.floor ? -0.2f : 5.0f, 0}, eng::Quat::identity());
        hero->setName("Real Companion");
        if (!h.floor) hero->getComponent<eng::RigidBody2D>()->setGravityScale(0.0f);
        if (h.timer) {
            eng::Object* timer = e.instantiate("Real Companion Timer", e.find("Canvas"));
            timer->setName("Real Companion Timer");
            // This is only the designer's value. Most scenes used here start from a time of their
            // own whatever is set, while "LP1L30" keeps it, as the countdown test shows.
            timer->getComponent<RealCompanionTimer>()->time = h.time;
        }
    };
    return o;
}

// These helpers look the object up at each call, so they still work after the level has reloaded.
// A reference kept from before a reload must not be used again.
RealCompanion& hero(Level& l) { return *l.find("Real Companion")->getComponent<RealCompanion>(); }
eng::RigidBody2D& heroBody(Level& l) { return *l.find("Real Companion")->getComponent<eng::RigidBody2D>(); }
RealCompanionTimer& timer(Level& l) { return *l.find("Real Companion Timer")->getComponent<RealCompanionTimer>(); }
std::string shown(Level& l) { return l.find("Real Companion Timer")->getComponent<eng::ui::Text>()->text; }
float bloom(Level& l) { return l.find("Main Camera LP1")->getComponent<eng::Bloom>()->intensity; }
// The tests count in these 0.02 s frames: one frame is expected to give one easing step of the
// speed, and fifty make a second of countdown.
void steps(Level& l, int n) {
    for (int i = 0; i < n; ++i) l.e().runFrame(0.02);
}

TEST_F(DispatcherTest, HeroSpeedEasesTowardItsTargets) {
    Level l;
    l.load("LP1L11", heroScene());
    l.frame();
    RealCompanion& h = hero(l);
    EXPECT_EQ(h.speed, 100.0f);
    steps(l, 1);
    EXPECT_EQ(h.speed, 90.0f) << "above 95 it drops to 90 at once";

    // On a "Slow Down" surface: rounded steps, halves to the even neighbour, then 20.
    h.slowDown = true;
    // Each step takes off a tenth of the gap to 20 and rounds: 90 - 7 = 83, then 83 - 6.3 = 76.7,
    // which gives 77. The half-to-even case is 25 - 0.5 = 24.5, which gives 24. From 24 rounding
    // would stick, as 23.6 gives 24 again, so the last step goes straight to 20.
    const float slowed[] = {83, 77, 71, 66, 61, 57, 53, 50, 47, 44, 42, 40, 38,
                            36, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 20};
    for (float expected : slowed) {
        steps(l, 1);
        ASSERT_EQ(h.speed, expected);
    }
    steps(l, 3);
    EXPECT_EQ(h.speed, 20.0f);

    // Off it again: a tenth of the gap per step, not rounded.
    h.slowDown = false;
    // The gap is now measured to 90: 20 + 7 = 27, then 27 + 6.3 = 33.3, then 33.3 + 5.67 = 38.97.
    // The exact fractions would fail here if the rounding of the slowed case were applied.
    for (float expected : {27.0f, 33.3f, 38.97f}) {
        steps(l, 1);
        EXPECT_NEAR(h.speed, expected, 1e-4f);
    }
    // The remaining gap shrinks by a tenth each step and is never closed by a jump, so after 200
    // steps the speed is compared with a tolerance.
    steps(l, 200);
    EXPECT_NEAR(h.speed, 90.0f, 1e-3f);
}

// The jump input starts the third's ability: boost, jump or phase; any other choice does nothing.
TEST_F(DispatcherTest, PrimaryAbilityFollowsThePacksThird) {
    struct Case {
        const char* scene;
        int primary;
        const char* ability;
    };
    for (Case k : {Case{"LP1L4", 0, "boost"}, Case{"LP1L15", 1, "jump"}, Case{"LP1L28", 2, "phase"},
                   Case{"LP1L15", 3, "none"}}) {
        SCOPED_TRACE(std::string(k.scene) + " " + k.ability);
        Level l;
        l.load(k.scene, heroScene({.floor = false}));
        l.frames(2);
        auto& c = l.controls();
        // The choice is set after the level has started, so the last case can pair a scene of the
        // jump third with a value that selects nothing.
        c.levelPack1Primary = k.primary;
        RealCompanion& h = hero(l);
        // A direction is what the boost needs and an open contact is what the jump needs. With
        // both given in every case, an ability that stays out does so because of the choice alone.
        h.goRight = true;
        h.collisionAmount = 1;  // as if resting on something
        const eng::Vec2 v0 = heroBody(l).velocity();
        c.LevelPack1PrimaryButtonDown();
        // No frame runs between the two readings, so the difference is exactly the impulse of the
        // press divided by the mass: 20 / m sideways for the boost, 50 / m upward for the jump.
        const eng::Vec2 dv = heroBody(l).velocity() - v0;
        const float m = heroBody(l).mass();
        const std::string a = k.ability;
        EXPECT_NEAR(dv.x, a == "boost" ? 20.0f / m : 0.0f, 1e-4f);
        EXPECT_NEAR(dv.y, a == "jump" ? 50.0f / m : 0.0f, 1e-4f);
        // The phase sets zeta to 1 while held and the release below puts it back to 0. Both cases
        // that expect 10 run in "LP1L15", so the press leaves that value alone.
        EXPECT_EQ(h.zeta, a == "phase" ? 1 : (k.primary == 1 || k.primary == 3 ? 10 : 0));
        // The flash starts at 0.5 and takes its first 0.02 off at once.
        EXPECT_FLOAT_EQ(bloom(l), a == "boost" || a == "jump" ? 0.48f : 0.27f);
        c.LevelPack1PrimaryButtonUp();
        if (a == "phase") {
            EXPECT_EQ(h.zeta, 0);
        }
    }
}

TEST_F(DispatcherTest, HeroJumpNeedsAContactOrAJumpWallAndBoostADirection) {
    Level l;
    l.load("LP1L12", heroScene({.floor = false}));
    l.frames(2);
    auto& c = l.controls();
    RealCompanion& h = hero(l);
    const float m = heroBody(l).mass();
    auto vy = [&] { return heroBody(l).velocity().y; };

    c.CompanionJumpButton();
    EXPECT_EQ(vy(), 0.0f) << "no open contact";
    EXPECT_FLOAT_EQ(bloom(l), 0.27f) << "and no flash";

    // Two open contacts still give one jump, because the jump sets the count to 0 instead of
    // lowering it by one.
    h.collisionAmount = 2;
    c.CompanionJumpButton();
    EXPECT_NEAR(vy(), 50.0f / m, 1e-4f);
    EXPECT_EQ(h.collisionAmount, 0);
    EXPECT_FALSE(h.movementAllowed) << "it rises straight up";
    c.CompanionJumpButton();
    EXPECT_NEAR(vy(), 50.0f / m, 1e-4f) << "the next jump needs a new contact";
    // The flash falls by 0.02 every 0.01 s and ends at the resting value.
    steps(l, 5);
    EXPECT_LT(bloom(l), 0.5f);
    EXPECT_GT(bloom(l), 0.27f);
    steps(l, 10);
    EXPECT_FLOAT_EQ(bloom(l), 0.27f);

    heroBody(l).setVelocity({0, 0});
    // The contact count is still 0 here, so only this flag lets the two presses through. Their
    // impulses add up, 50 / m each, as no step runs between them.
    h.collisionWithJumpWall = true;  // touched an "Ignore Jump": it jumps at any time
    c.CompanionJumpButton();
    c.CompanionJumpButton();
    EXPECT_NEAR(vy(), 100.0f / m, 1e-3f);

    // The boost: nothing without a direction, 20 per press with one, in the air too. (After the
    // jump the block is held horizontally until its next contact.)
    h.movementAllowed = true;
    steps(l, 1);
    heroBody(l).setVelocity({0, 0});
    c.CompanionBoostButton();
    EXPECT_EQ(heroBody(l).velocity().x, 0.0f);
    h.goLeft = true;
    c.CompanionBoostButton();
    c.CompanionBoostButton();
    EXPECT_NEAR(heroBody(l).velocity().x, -40.0f / m, 1e-3f);

    // Both are refused while control is off, and in a cat level.
    heroBody(l).setVelocity({0, 0});
    // The direction and the jump wall flag are both still set, so either press would work if
    // control were on; the unchanged velocity is due to this flag alone.
    c.controlAllowed = false;
    c.CompanionBoostButton();
    c.CompanionJumpButton();
    EXPECT_EQ(heroBody(l).velocity(), (eng::Vec2{0, 0}));
}

TEST_F(DispatcherTest, HeroPhasesOutAndBackIn) {
    Level l;
    l.load("LP1L25", heroScene());
    // The counter is added before the first frame, so it also sees the block's landing. That makes
    // one the right count for a block that has come to rest and stayed there.
    auto* counter = &l.find("Floor")->addComponent<ContactCounter>();
    l.frames(40);
    RealCompanion& h = hero(l);
    auto& body = heroBody(l);
    auto* box = l.find("Real Companion")->getComponent<eng::BoxCollider2D>();
    auto* sprite = l.find("Real Companion")->getComponent<eng::SpriteRenderer>();
    // A phase-in starts every physics step in this third; none of them touches the resting contact.
    const int begins = counter->begins;
    EXPECT_EQ(begins, 1);
    steps(l, 50);
    EXPECT_EQ(counter->begins, begins) << "no contact churn";
    // The block's own count agrees with the floor's: one contact open. A contact lost and regained
    // at each step could let the jump fail on some frames.
    EXPECT_EQ(h.collisionAmount, 1);

    l.controls().CompanionZetaButton();
    steps(l, 1);
    // Leaving the world takes several changes at once: the body turns kinematic and is no longer
    // simulated, and the collider goes off. The release has to undo each of them, which the second
    // half checks one by one.
    EXPECT_EQ(body.bodyType(), eng::BodyType::Kinematic);
    EXPECT_FALSE(body.simulated());
    EXPECT_FALSE(box->enabled());
    EXPECT_FALSE(h.movementAllowed);
    steps(l, 30);
    // The fade moves in steps and may end slightly past 0.4, so the test accepts a narrow band
    // below it instead of an exact value.
    EXPECT_LE(sprite->color.a, 0.4f);
    EXPECT_GT(sprite->color.a, 0.3f) << "each fade ends at 0.4";
    const eng::Vec3 p = l.find("Real Companion")->transform().position();
    steps(l, 20);
    // Exact equality is meant: 0.4 s of gravity would move a simulated block visibly, and even a
    // tiny drift fails here.
    EXPECT_EQ(l.find("Real Companion")->transform().position(), p) << "out of the world, it does not fall";

    l.controls().CompanionZetaButtonUp();
    steps(l, 1);
    EXPECT_EQ(body.bodyType(), eng::BodyType::Dynamic);
    EXPECT_TRUE(body.simulated());
    EXPECT_TRUE(box->enabled());
    EXPECT_TRUE(h.movementAllowed);
    steps(l, 30);
    EXPECT_GE(sprite->color.a, 1.0f);
}

TEST_F(DispatcherTest, HeroDiesOnEnemiesAndFireAndRespawnsAtItsCheckpoint) {
    struct Case {
        const char* name;
        bool checkpoint;
        bool byFire;
    };
    for (Case k : {Case{"enemy, no checkpoint", false, false}, Case{"fire, no checkpoint", false, true},
                   Case{"enemy after a checkpoint", true, false}, Case{"fire after a checkpoint", true, true}}) {
        SCOPED_TRACE(k.name);
        Level l;
        l.load("LP1L2", heroScene({.floor = false}));
        l.frames(2);
        RealCompanion& h = hero(l);
        const eng::Vec3 start = h.startPoint;
        // The checkpoint is four units from the hero and its trigger is reported by a direct call,
        // so reaching it does not depend on movement or on a physics step.
        eng::Object& cp = l.e().createObject("Real Companion Checkpoint");
        cp.transform().setPosition({4, 5, 0});
        auto& cpBox = cp.addComponent<eng::BoxCollider2D>();
        cpBox.setTrigger(true);
        if (k.checkpoint) h.onTriggerBegin(cpBox);
        // Velocity, speed and the slow flag are put out of their resting state first; otherwise
        // the reset checks below would pass even if dying changed nothing.
        heroBody(l).setVelocity({3, 1});
        h.speed = 40;
        h.slowDown = true;
        const unsigned long long loads = l.e().sceneLoadCount();
        if (k.byFire) {
            eng::Object& fire = l.e().createObject("Flame");
            fire.setTag("Fire");
            auto& fireBox = fire.addComponent<eng::BoxCollider2D>();
            fireBox.setTrigger(true);
            h.onTriggerBegin(fireBox);
        } else {
            eng::Collision enemy;
            enemy.otherName = "LP1 Enemy";
            enemy.otherTag = "LP1 Enemy";
            h.onContactBegin(enemy);
        }
        // These checks come before any frame runs, so the whole reset must happen inside the
        // handler. They also have to come before the frame below, since a reload there replaces
        // the hero that h refers to.
        EXPECT_EQ(heroBody(l).velocity(), (eng::Vec2{0, 0}));
        EXPECT_EQ(h.speed, 90.0f);
        EXPECT_FALSE(h.slowDown);
        EXPECT_EQ(h.collisionAmount, 0);
        const eng::Vec3 at = l.find("Real Companion")->transform().position();
        EXPECT_EQ(at, (k.checkpoint ? eng::Vec3{4, 5, 0} : start));
        EXPECT_GT(l.find("Loading Image")->getComponent<eng::ui::Image>()->color.a, 0.99f) << "the cover flashes";
        l.frame();
        // Without a checkpoint the block is put back at its start and the level is loaded again as
        // well; with one, the level goes on and only the block is moved.
        EXPECT_EQ(l.e().sceneLoadCount() > loads, !k.checkpoint);
    }
}

TEST_F(DispatcherTest, CountdownStartsFromTheLevelsTimeAndRestartsAtZero) {
    struct Case {
        const char* scene;
        int designer;
        int first;
    };
    // The first three scenes replace the designer's 100 with 10, 40 and 35. "LP1L30" runs with
    // both 100 and 7 to show that it takes the value given.
    for (Case k : {Case{"LP1L5", 100, 10}, Case{"LP1L14", 100, 40}, Case{"LP1L21", 100, 35}, Case{"LP1L30", 100, 100},
                   Case{"LP1L30", 7, 7}}) {
        SCOPED_TRACE(std::string(k.scene) + " " + std::to_string(k.designer));
        Level l;
        l.load(k.scene, heroScene({.floor = false, .time = k.designer}));
        l.frames(2);
        EXPECT_EQ(shown(l), std::to_string(k.first));
        for (int i = 0; i < 50; ++i) l.e().runFrame(0.02);
        EXPECT_EQ(shown(l), std::to_string(k.first - 1)) << "one second a second";
    }
    Level l;
    l.load("LP1L9", heroScene({.floor = false}));
    l.frames(2);
    const unsigned long long loads = l.e().sceneLoadCount();
    // 495 frames are 9.9 s, so nine ticks have passed: 10 - 9 = 1. The ten frames after that cross
    // the tenth tick, and the count of loads must rise by exactly one.
    for (int i = 0; i < 9 * 50 + 45; ++i) l.e().runFrame(0.02);
    EXPECT_EQ(shown(l), "1");
    EXPECT_EQ(l.e().sceneLoadCount(), loads);
    for (int i = 0; i < 10; ++i) l.e().runFrame(0.02);
    EXPECT_EQ(l.e().sceneLoadCount(), loads + 1) << "reloaded once, at 0";
}

TEST_F(DispatcherTest, CheckpointAddsTenSecondsOverTwoWithTheCountdownHeld) {
    Level l;
    l.load("LP1L1", heroScene({.floor = false}));
    l.frames(2);
    RealCompanion& h = hero(l);
    // The checkpoints stand three units to either side of the floating hero, so the calls below
    // are what reports them, in an order the test controls.
    auto cp = [&](eng::Vec3 at) -> eng::BoxCollider2D& {
        eng::Object& o = l.e().createObject("Real Companion Checkpoint");
        o.transform().setPosition(at);
        auto& b = o.addComponent<eng::BoxCollider2D>();
        b.setTrigger(true);
        return b;
    };
    eng::BoxCollider2D& a = cp({3, 5, 0});
    eng::BoxCollider2D& b = cp({-3, 5, 0});
    EXPECT_EQ(timer(l).time, 30);
    h.onTriggerBegin(a);
    EXPECT_FALSE(timer(l).timerActive);
    // 95 frames are 1.9 s, between the tenth added second and the end of the hold at 2 s: the time
    // is already 30 + 10 = 40 while the countdown still stands. Five more frames reach 2 s and let
    // it run.
    for (int i = 0; i < 95; ++i) l.e().runFrame(0.02);  // the tenth second comes after 1.8 s
    EXPECT_EQ(timer(l).time, 40) << "no tick taken meanwhile";
    EXPECT_FALSE(timer(l).timerActive);
    for (int i = 0; i < 5; ++i) l.e().runFrame(0.02);
    EXPECT_TRUE(timer(l).timerActive);
    // The time is read again because the countdown is running once more; the next sum starts from
    // this value and not from an assumed 40.
    const int after = timer(l).time;
    h.onTriggerBegin(a);
    EXPECT_TRUE(timer(l).timerActive) << "the checkpoint already reached gives nothing";
    // Only the checkpoint reached last is refused, so a counts again after b. The two additions
    // overlap, and after 1.9 s both have given their ten seconds, with the countdown still held.
    h.onTriggerBegin(b);
    h.onTriggerBegin(a);
    for (int i = 0; i < 95; ++i) l.e().runFrame(0.02);
    EXPECT_EQ(timer(l).time, after + 20) << "going back and forth: ten at each change";
}

// A pack enemy's touch takes time off, a second every 0.1 s; an enemy removed in the middle of its
// penalty lets the countdown run again.
TEST_F(DispatcherTest, EnemyPenaltyTakesTimeAndNeverLeavesTheCountdownStopped) {
    for (bool removedEarly : {false, true}) {
        SCOPED_TRACE(removedEarly ? "enemy removed mid-penalty" : "full penalty");
        Level l;
        l.load("LP1L3", heroScene({.floor = false}));
        l.frames(2);
        eng::Object& enemy = l.e().createObject("LP1 Enemy");
        auto& e = enemy.addComponent<game::LP1Enemy>();
        e.superMode = removedEarly;  // ten seconds for a fast one
        // The enemy must stay where it is, so that the touch reported below is the one that starts
        // the penalty.
        e.movementAllowed = false;
        l.frames(1);
        const int before = timer(l).time;
        eng::Collision touch;
        touch.otherObject = l.find("Real Companion");
        touch.otherTag = "Companion";
        e.onContactBegin(touch);
        EXPECT_FALSE(timer(l).timerActive);
        EXPECT_EQ(timer(l).time, before - 1) << "the first second goes at once";
        if (removedEarly) {
            // 0.2 s is enough for only a few of the ten seconds, so the enemy goes while its
            // penalty is still running and the time left must be above before - 10.
            for (int i = 0; i < 10; ++i) l.e().runFrame(0.02);
            l.e().destroy(enemy);
            l.e().runFrame(0.02);
            EXPECT_TRUE(timer(l).timerActive);
            const int left = timer(l).time;
            EXPECT_GT(left, before - 10);
            for (int i = 0; i < 100; ++i) l.e().runFrame(0.02);
            EXPECT_LE(timer(l).time, left - 1) << "and it ticks on";
        } else {
            // 26 frames are 0.52 s. The five seconds go at 0, 0.1, 0.2, 0.3 and 0.4 s, so the
            // penalty is over and the countdown is released, but its own next tick has not come
            // yet.
            for (int i = 0; i < 26; ++i) l.e().runFrame(0.02);
            EXPECT_EQ(timer(l).time, before - 5);
            EXPECT_TRUE(timer(l).timerActive);
        }
    }
}

}  // namespace
