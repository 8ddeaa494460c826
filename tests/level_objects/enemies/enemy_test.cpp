/*
 * Tests an enemy's walking, turning, dying and kill credit, together with its weak point and its
 * turning sensor. Most tests pass contacts straight to the callbacks, with the other objects
 * placed out of reach; a few let bodies really collide or overlap. Turning is guarded by a lock of
 * 0.1 s, and dying by a flag that lets only the first cause count. A death begins inside the
 * contact call and removes the enemy 15 steps of 0.02 s later, so tests hold a Ref to see it go.
 * Kill credit depends on what the enemy's body touched last, which makes the order of contacts
 * matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/flow/achievements/trophie_manager.h"
#include "game/level_objects/enemies/enemy_switch.h"
#include "game/level_objects/enemies/enemy_weak_point.h"
#include "tests/level_objects/level_fixture.h"

namespace level_test {
namespace {

using game::Enemy;

class EnemyTest : public LevelTest {
public:
    // A Ref that reads absent once the enemy's object is removed.
    static bool gone(const eng::Ref<eng::Object>& r) { return !r; }
    // Objects made from a template are found by the template's name with "(Clone)" added.
    int clones(const std::string& name) { return static_cast<int>(engine.findAll(name + "(Clone)").size()); }
};

TEST_F(EnemyTest, WalksOneStepPerPhysicsStepInItsDirection) {
    for (bool left : {true, false}) {
        EnemyParts e = enemy({0.0f, 0.0f});
        e.enemy->goingLeft = left;
        const float x0 = e.root->transform().position().x;
        step(10);
        // Ten steps of 0.04 units make 0.4, to the left or to the right.
        EXPECT_NEAR(e.root->transform().position().x - x0, left ? -0.4f : 0.4f, 1e-5f) << left;
        // The extra gravity pulls it down even in a world without gravity.
        EXPECT_LT(e.rb->velocity().y, 0.0f);
        engine.destroy(*e.root);
        step();
    }
}

TEST_F(EnemyTest, WallAndEnemyInOneStepGiveOneHopAndOneTurn) {
    EnemyParts e = enemy({0.0f, 0.0f}, {.mass = 2.0f});
    // Walking is switched off so that only the two contacts can change direction and velocity.
    e.enemy->movementAllowed = false;
    eng::Object& wall = box("Wall", "Wall", {5.0f, 0.0f}, {1.0f, 1.0f});
    eng::Object& other = box("Other", "Enemy", {-5.0f, 0.0f}, {1.0f, 1.0f});
    step();
    e.enemy->onContactBegin(contactWith(wall));
    // The first contact turned the enemy and closed the lock, so this one is ignored. Without the
    // lock the two turns would cancel out and the hops would add up to a velocity of 4.
    e.enemy->onContactBegin(contactWith(other));
    EXPECT_FALSE(e.enemy->goingLeft);
    EXPECT_FLOAT_EQ(e.rb->velocity().y, 2.0f);  // one impulse of 4 on a mass of 2
    EXPECT_FALSE(e.enemy->switchAllowed);

    step(4);  // 0.08 s: still locked
    // A direct call respects the lock too, so the direction stays as it was.
    e.enemy->SwitchDirection();
    EXPECT_FALSE(e.enemy->goingLeft);
    step(1);  // 0.1 s
    EXPECT_TRUE(e.enemy->switchAllowed);
    e.enemy->SwitchDirection();
    EXPECT_TRUE(e.enemy->goingLeft);
}

TEST_F(EnemyTest, TurnsOnAButtonByNameAndNeverOnTheCat) {
    EnemyParts e = enemy({0.0f, 0.0f});
    eng::Object& cat = box("Liquid 0", "Player", {5.0f, 0.0f}, {1.0f, 1.0f});
    // The button is tagged "Untagged", so the turn below can come only from its name.
    eng::Object& button = box("Button", "Untagged", {-5.0f, 0.0f}, {1.0f, 1.0f});
    step();
    // Touching the cat neither turns nor kills the enemy; it only sets `lastCollisionWithPlayer`.
    // The next contact with something else clears it again, and kill credit relies on that.
    e.enemy->onContactBegin(contactWith(cat));
    EXPECT_TRUE(e.enemy->goingLeft);
    EXPECT_FALSE(e.enemy->dying);
    EXPECT_TRUE(e.enemy->lastCollisionWithPlayer);
    e.enemy->onContactBegin(contactWith(button));
    EXPECT_FALSE(e.enemy->goingLeft);
    EXPECT_FALSE(e.enemy->lastCollisionWithPlayer);
}

TEST_F(EnemyTest, WalksIntoAWallAndTurnsWithAHop) {
    physics.setGravity({0.0f, -9.81f});
    box("Floor", "Floor", {0.0f, -0.5f}, {20.0f, 1.0f});
    // The wall's near face is at x = -1, in the path of an enemy that starts at 0 going left. The
    // sensor is left out, so the turn has to come from the body's own contact.
    box("Wall", "Wall", {-1.5f, 1.0f}, {1.0f, 2.0f});
    EnemyParts e = enemy({0.0f, 0.2f}, {.sensor = false});
    int turns = 0;
    bool last = true;
    for (int i = 0; i < 60; ++i) {
        step();
        if (e.enemy->goingLeft != last) ++turns;
        last = e.enemy->goingLeft;
    }
    // One turn in 60 steps means the enemy walked clear after its hop and did not flicker back and
    // forth against the wall.
    EXPECT_EQ(turns, 1);
    EXPECT_GT(e.root->transform().position().x, -0.5f);
}

TEST_F(EnemyTest, EachHazardTagStartsTheDeath) {
    for (const char* tag : {"Spike", "Lava", "Falling Block", "Z Block", "Explosion", "Firewall",
                            "Player Bomb Explosion"}) {
        EnemyParts e = enemy({0.0f, 0.0f});
        eng::Object& hazard = box("Hazard", tag, {5.0f, 0.0f}, {1.0f, 1.0f});
        step();
        e.enemy->onContactBegin(contactWith(hazard));
        EXPECT_TRUE(e.enemy->dying) << tag;
        // The tag has already changed inside the contact call, before any step.
        EXPECT_EQ(e.root->tag(), "Wall") << tag;
        engine.destroy(*e.root);
        engine.destroy(hazard);
        step();
    }
    // These tags must leave the enemy alive. "Player" is among them because a touch on the body is
    // harmless: the cat kills through the weak point.
    for (const char* tag : {"Floor", "Player", "Weak Point", "Fire", "Untagged"}) {
        EnemyParts e = enemy({0.0f, 0.0f});
        eng::Object& o = box("Thing", tag, {5.0f, 0.0f}, {1.0f, 1.0f});
        step();
        e.enemy->onContactBegin(contactWith(o));
        EXPECT_FALSE(e.enemy->dying) << tag;
        engine.destroy(*e.root);
        engine.destroy(o);
        step();
    }
}

TEST_F(EnemyTest, DyingStandsStillAsAWallShedsItsCollidersAndGoesAfterPointThreeSeconds) {
    // The enemy is built with and without side colliders, since the death must also cope when
    // there are none to shed.
    for (bool sides : {true, false}) {
        EnemyParts e = enemy({1.0f, 2.0f}, {.sideColliders = sides});
        eng::Object& spike = box("Spike", "Spike", {5.0f, 0.0f}, {1.0f, 1.0f});
        step();
        eng::Ref<eng::Object> root = e.root;
        // The position is read before the contact because the puff must appear exactly where the
        // enemy died.
        const Vec3 diedAt = e.root->transform().position();
        e.enemy->onContactBegin(contactWith(spike));
        step();
        EXPECT_EQ(e.root->tag(), "Wall");
        EXPECT_EQ(e.rb->constraints(), eng::Constraints2D::FreezeAll);
        EXPECT_FALSE(e.enemy->movementAllowed);
        EXPECT_EQ(e.root->findChild("Enemy Shadow Colliders"), nullptr);
        EXPECT_EQ(e.root->findChild("Enemy Left Collider"), nullptr);
        EXPECT_EQ(e.root->findChild("Enemy Right Collider"), nullptr);
        EXPECT_NE(e.root->findChild("Weak Point"), nullptr);
        ASSERT_EQ(clones("Death Puff"), 1);
        eng::Object* puff = engine.find("Death Puff(Clone)");
        EXPECT_EQ(puff->transform().position(), diedAt);

        const Vec3 held = e.root->transform().position();
        step(13);  // 14 frames since the death began
        ASSERT_TRUE(root);
        EXPECT_EQ(e.root->transform().position().x, held.x);
        step();  // 15 frames: 0.3 s
        EXPECT_TRUE(gone(root)) << sides;
        // The puff outlives the enemy, so it is removed here; otherwise the next pass would count
        // two clones.
        engine.destroy(*puff);
        engine.destroy(spike);
        step();
    }
}

TEST_F(EnemyTest, TwoDeathsInOneStepGiveOneCloneAndOneRemoval) {
    EnemyParts e = enemy({0.0f, 0.0f});
    eng::Object& spike = box("Spike", "Spike", {5.0f, 0.0f}, {1.0f, 1.0f});
    eng::Object& lava = box("Lava", "Lava", {-5.0f, 0.0f}, {1.0f, 1.0f});
    step();
    eng::Ref<eng::Object> root = e.root;
    e.enemy->onContactBegin(contactWith(spike));
    e.enemy->onContactBegin(contactWith(lava));
    // A third death is started by way of the weak point, as a stomp would do it. The count is
    // checked before any step, which shows that the puff is made as soon as the first death
    // starts.
    e.weakPoint->getComponent<game::EnemyWeakPoint>()->startSequence(e.enemy->Death());
    EXPECT_EQ(clones("Death Puff"), 1);
    step(15);
    EXPECT_TRUE(gone(root));
    EXPECT_EQ(clones("Death Puff"), 1);
}

TEST_F(EnemyTest, ADeathWithoutParticlesLogsAndStillRemovesTheEnemy) {
    testing_support::LogCapture log;
    EnemyParts e = enemy({0.0f, 0.0f}, {.deathParticles = ""});
    eng::Object& spike = box("Spike", "Spike", {5.0f, 0.0f}, {1.0f, 1.0f});
    step();
    eng::Ref<eng::Object> root = e.root;
    e.enemy->onContactBegin(contactWith(spike));
    // The message is written during the contact call. Only the puff is lost, and the removal keeps
    // its usual 15 steps.
    EXPECT_TRUE(log.contains("no death particles template"));
    step(15);
    EXPECT_TRUE(gone(root));
}

TEST_F(EnemyTest, ShrinksAndFadesUnclampedWhileDying) {
    EnemyParts e = enemy({0.0f, 0.0f});
    // Each axis loses 0.03 a step until it is at or below 0. X passes 0 on the first step and
    // stays at -0.02, z goes 0.07, 0.04, 0.01, -0.02 and stops after four, and y shrinks through
    // all ten.
    e.root->transform().setLocalScale({0.01f, 1.0f, 0.1f});
    auto* sprite = e.root->getComponent<eng::SpriteRenderer>();
    sprite->color = {0.5f, 0.5f, 0.5f, 1.0f};
    e.enemy->movementAllowed = false;
    // The two effects are switched on directly, without a death, so the enemy is not removed
    // during the ten steps.
    e.enemy->shrink = e.enemy->fadeColor = true;
    step();
    EXPECT_FLOAT_EQ(e.root->transform().localScale().x, 0.01f - 0.03f);
    step(9);
    const Vec3 s = e.root->transform().localScale();
    EXPECT_FLOAT_EQ(s.x, 0.01f - 0.03f);  // at or below 0 it stays
    EXPECT_NEAR(s.y, 1.0f - 10 * 0.03f, 1e-5f);
    EXPECT_NEAR(s.z, 0.1f - 4 * 0.03f, 1e-6f);
    EXPECT_NEAR(sprite->color.a, 1.0f - 10 * 0.05f, 1e-5f);
    EXPECT_NEAR(sprite->color.r, 0.5f + 10 * 0.1f, 1e-5f);  // past 1: stored unclamped
    EXPECT_NEAR(sprite->color.b, 1.5f, 1e-5f);
}

// Kill credit: the kill counts as the cat's only when the enemy's latest contact entry was a cat
// body, and then the jump lock runs even without an achievement manager.
TEST_F(EnemyTest, KillCreditFollowsTheLatestContactEntry) {
    struct Case {
        bool manager;
        bool touchedByCat;
        bool credited;
    };
    // A bomb kills by itself and gives no credit. In the row without a manager, credit can be seen
    // only through the jump lock.
    for (Case k : {Case{true, true, true}, Case{true, false, false}, Case{false, true, true}}) {
        game::UniversalControls& controls = canvas();
        game::TrophieManager* manager = nullptr;
        if (k.manager) manager = &engine.createObject("TrophieManager").addComponent<game::TrophieManager>();
        EnemyParts e = enemy({0.0f, 0.0f});
        eng::Object& cat = box("Liquid 0", "Player", {5.0f, 0.0f}, {1.0f, 1.0f});
        eng::Object& bomb = box("Bomb", "Player Bomb Explosion", {-5.0f, 0.0f}, {1.0f, 1.0f});
        step();
        // Every entry starts as true, so a false one after the kill must have been set by the
        // lock.
        controls.takeJumpCommand.fill(true);
        e.enemy->onContactBegin(contactWith(k.touchedByCat ? cat : bomb));
        // The cat's touch on the body does not kill, so the weak point is hit afterwards. In this
        // order the enemy already has the cat as its latest contact when it dies.
        if (k.touchedByCat) e.weakPoint->getComponent<game::EnemyWeakPoint>()->onContactBegin(contactWith(cat));
        ASSERT_TRUE(e.enemy->dying);
        if (manager) { EXPECT_EQ(manager->noEnemiesKilled, !k.credited); }
        step();
        for (bool allowed : controls.takeJumpCommand) EXPECT_EQ(allowed, !k.credited);
        step(15);
        // The controls and the manager are removed too, so the next case runs with only those it
        // makes itself.
        for (eng::Object* o : {&controls.object(), &cat, &bomb}) engine.destroy(*o);
        if (manager) engine.destroy(manager->object());
        step();
    }
}

// The real stomp: a cat body dropped on the weak point. The enemy's body gets the contact first,
// so the kill counts as the cat's.
TEST_F(EnemyTest, ACatBodyLandingOnTheWeakPointKillsTheEnemyAsTheCatsKill) {
    physics.setGravity({0.0f, -9.81f});
    auto& manager = engine.createObject("TrophieManager").addComponent<game::TrophieManager>();
    box("Floor", "Floor", {0.0f, -0.5f}, {20.0f, 1.0f});
    EnemyParts e = enemy({0.0f, 0.2f}, {.sensor = false});
    // The enemy stands still so that the cat, dropped from straight above, lands on the weak
    // point.
    e.enemy->movementAllowed = false;
    eng::Object& cat = make("Liquid 0", {0.0f, 1.5f});
    cat.setTag("Player");
    cat.addComponent<eng::RigidBody2D>().setMass(0.2f);
    cat.addComponent<eng::CircleCollider2D>().setRadius(0.15f);
    eng::Ref<eng::Object> root = e.root;
    // The loop stops at the step in which the death begins, so the 16 steps below are counted from
    // there and go just past the 15 that the removal needs.
    for (int i = 0; i < 60 && !e.enemy->dying; ++i) step();
    ASSERT_TRUE(root);
    EXPECT_TRUE(e.enemy->dying);
    EXPECT_FALSE(manager.noEnemiesKilled);
    step(16);
    EXPECT_TRUE(gone(root));
}

TEST_F(EnemyTest, TheSensorTurnsOncePerObjectOnWallsFloorsAndSpikes) {
    struct Case {
        const char* tag;
        int turns;
    };
    // The body itself would turn on an enemy, but the sensor must not, so the thing is placed
    // where only the sensor reaches it.
    for (Case k : {Case{"Wall", 1}, Case{"Floor", 1}, Case{"Spike", 1}, Case{"Enemy", 0}, Case{"Lava", 0}}) {
        EnemyParts e = enemy({0.0f, 0.0f});
        e.enemy->movementAllowed = false;
        // A body that fell asleep could stop reporting its overlaps, and then a single turn would
        // prove nothing.
        e.rb->setSleepingAllowed(false);
        // Overlaps the sensor's right end only; its left face (0.32) is clear of the contact reach of
        // the enemy's right circle (edge at 0.30, plus the shapes' 0.01 skin).
        eng::Object& o = box("Thing", k.tag, {0.34f, 0.0f}, {0.04f, 0.04f});
        int turns = 0;
        bool last = e.enemy->goingLeft;
        // 50 steps are 1 s, ten times the turn lock. A sensor that forgot the object would turn
        // again and again while the overlap lasts.
        for (int i = 0; i < 50; ++i) {
            step();
            if (e.enemy->goingLeft != last) ++turns;
            last = e.enemy->goingLeft;
        }
        EXPECT_EQ(turns, k.turns) << k.tag;
        engine.destroy(*e.root);
        engine.destroy(o);
        step();
    }
}

TEST_F(EnemyTest, ASensorOfNoKnownKindLogsInsteadOfTurning) {
    testing_support::LogCapture log;
    EnemyParts e = enemy({0.0f, 0.0f}, {.sensorBasic = false});
    e.enemy->movementAllowed = false;
    e.rb->setSleepingAllowed(false);
    box("Wall", "Wall", {0.34f, 0.0f}, {0.04f, 0.04f});
    step(10);
    EXPECT_TRUE(e.enemy->goingLeft);
    // The overlap goes on for many steps, yet the message must appear only once.
    EXPECT_EQ(log.count("Enemy type not specified or valid."), 1u);
}

TEST_F(EnemyTest, UnlinkedWeakPointAndSensorLogAtStartAndDoNothing) {
    testing_support::LogCapture log;
    eng::Object& lone = make("Lone", {0.0f, 0.0f});
    auto& weak = lone.addComponent<game::EnemyWeakPoint>();
    auto& sensor = lone.addComponent<game::EnemySwitch>();
    // The kind is set, so the sensor's message below comes from the missing enemy and not from a
    // missing kind.
    sensor.basic = true;
    eng::Object& cat = box("Liquid 0", "Player", {5.0f, 0.0f}, {1.0f, 1.0f});
    eng::Object& wall = box("Wall", "Wall", {-5.0f, 0.0f}, {1.0f, 1.0f});
    step();
    EXPECT_TRUE(log.contains("Enemy GameObject not set."));
    EXPECT_TRUE(log.contains("Enemy type not specified or valid."));
    // Clearing the start-up messages lets the last check cover just the two calls below, which
    // must stay silent and do nothing without an enemy.
    log.clear();
    weak.onContactBegin(contactWith(cat));
    sensor.onTriggerStay(*wall.getComponent<eng::Collider>());
    step();
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace level_test
