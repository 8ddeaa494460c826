/*
 * Checks the pack's walking enemy and its one-shot button on objects built by hand, without a full
 * scene. Contacts and triggers are handed straight to the components' callbacks while the other
 * party stands far away, so what the physics engine would report plays no part. Each component is
 * configured before the first step, and the effects are then read after a known number of steps of
 * 0.02 s. The enemies share one static speed, which makes the order of creating, stepping and
 * loading a scene matter.
 */
#include <gtest/gtest.h>

#include "engine/render/particles.h"
#include "game/level_objects/hazards/fire.h"
#include "game/level_objects/pack/level_pack1_physical_button.h"
#include "game/level_objects/pack/lp1_enemy.h"
#include "tests/level_objects/level_fixture.h"

namespace level_test {
namespace {

// Builds the enemy on a body with frozen rotation, so hops and pushes move it without tipping it
// over.
class PackEnemyTest : public LevelTest {
public:
    game::LP1Enemy& packEnemy(Vec2 at = {0.0f, 0.0f}, bool super = false) {
        eng::RigidBody2D& rb = body("Pack Enemy", "LP1 Enemy", at, {0.5f, 0.5f});
        rb.setConstraints(eng::Constraints2D::FreezeRotation);
        auto& e = rb.object().addComponent<game::LP1Enemy>();
        // The flag is set before the first step, the one after which the tests expect the larger
        // scale and the higher speed.
        e.superMode = super;
        return e;
    }
    static Vec2 velocity(game::LP1Enemy& e) { return e.object().getComponent<eng::RigidBody2D>()->velocity(); }
};

// The enemy walks left from the start at 0.08 per step, so ten steps take it 0.8 to the left. The
// first step is left out of the measurement because x is read after it.
TEST_F(PackEnemyTest, ItRenamesItselfAndPatrols) {
    game::LP1Enemy& e = packEnemy();
    step();
    EXPECT_EQ(e.object().name(), "LP1 Enemy");
    const float x = e.transform().position().x;
    step(10);
    EXPECT_NEAR(e.transform().position().x, x - 0.8f, 1e-4f);
}

TEST_F(PackEnemyTest, ASuperEnemyIsBigAndSpeedsUpTheWholeLevel) {
    game::LP1Enemy& normal = packEnemy({0.0f, 0.0f});
    game::LP1Enemy& super = packEnemy({10.0f, 0.0f}, true);
    step();
    EXPECT_EQ(game::LP1Enemy::speed, 0.24f);
    EXPECT_EQ(super.transform().localScale().x, 16.0f);
    EXPECT_EQ(super.transform().localScale().y, 18.4f);
    const float x = normal.transform().position().x;
    step(5);
    EXPECT_NEAR(normal.transform().position().x, x - 1.2f, 1e-4f);

    // The next level starts again from the normal speed.
    engine.registerScene("Next", [](eng::Engine&) {});
    // Loading a scene is what separates the two levels here. The speed of 0.24 must not survive
    // it, so the new enemy moves 0.08 in a single step.
    engine.loadSceneNow("Next");
    game::LP1Enemy& later = packEnemy();
    step();
    EXPECT_EQ(game::LP1Enemy::speed, 0.08f);
    const float lx = later.transform().position().x;
    step();
    EXPECT_NEAR(later.transform().position().x, lx - 0.08f, 1e-5f);
}

// A turn flips the direction and sets an upward velocity of 8, then locks further turns for 0.1 s.
// Six steps are 0.12 s, just past the lock, after which a stay event turns the enemy as a begin
// event does.
TEST_F(PackEnemyTest, WallsTurnItWithAHopOncePerTenthOfASecond) {
    game::LP1Enemy& e = packEnemy();
    eng::Object& wall = box("Post", "Wall", {20.0f, 0.0f}, {1.0f, 1.0f}, true);
    step();
    e.onTriggerBegin(*wall.getComponent<eng::BoxCollider2D>());
    EXPECT_FALSE(e.goingLeft);
    EXPECT_NEAR(velocity(e).y, 8.0f, 1e-4f);
    e.onTriggerStay(*wall.getComponent<eng::BoxCollider2D>());
    EXPECT_FALSE(e.goingLeft) << "locked for 0.1 s";
    step(6);
    e.onTriggerStay(*wall.getComponent<eng::BoxCollider2D>());
    EXPECT_TRUE(e.goingLeft);

    // These objects carry the Wall tag but are exempt by name. The six steps before each contact
    // let the lock run out, so a missing turn can be put down to the name and not to the lock.
    for (const char* name : {"Jumpable Wall", "Bouncy Stuff", "Bouncy Stuff Mini"}) {
        step(6);
        eng::Object& other = box(name, "Wall", {30.0f, 0.0f}, {1.0f, 1.0f}, true);
        e.onTriggerBegin(*other.getComponent<eng::BoxCollider2D>());
        EXPECT_TRUE(e.goingLeft) << name;
    }
    eng::Object& plain = box("Floor", "Floor", {40.0f, 0.0f}, {1.0f, 1.0f}, true);
    e.onTriggerBegin(*plain.getComponent<eng::BoxCollider2D>());
    EXPECT_TRUE(e.goingLeft);
}

// The contact is delivered to both sides by hand. Both enemies start out going left, so both flags
// flip to right, while the sideways push depends on where the other one stands: -2 for the left
// enemy and 2 for the right one.
TEST_F(PackEnemyTest, TwoEnemiesMeetingTurnHopAndPushApart) {
    game::LP1Enemy& left = packEnemy({0.0f, 0.0f});
    game::LP1Enemy& right = packEnemy({1.0f, 0.0f});
    step();
    left.onContactBegin(contactWith(right.object()));
    right.onContactBegin(contactWith(left.object()));
    EXPECT_FALSE(left.goingLeft);
    EXPECT_FALSE(right.goingLeft);
    EXPECT_NEAR(velocity(left).x, -2.0f, 1e-4f);
    EXPECT_NEAR(velocity(right).x, 2.0f, 1e-4f);
    EXPECT_NEAR(velocity(left).y, 8.0f, 1e-4f);
    EXPECT_NEAR(velocity(right).y, 8.0f, 1e-4f);
}

// The void is matched by its exact name: the plural spelling leaves the enemy alone and the
// singular one removes it. A step follows each trigger before the reference is read, since the
// removal has to take effect first.
TEST_F(PackEnemyTest, TheBottomVoidRemovesItAndAHeroWithoutACountdownIsHarmless) {
    game::LP1Enemy& e = packEnemy();
    eng::Ref<eng::Object> ref = e.object().ref();
    eng::Object& hero = body("Real Companion", "Companion", {20.0f, 0.0f}, {0.5f, 0.5f}).object();
    step();
    e.onContactBegin(contactWith(hero));  // no countdown on this hero: nothing happens
    eng::Object& plural = box("Void Particles Bottom LP1", "Untagged", {30.0f, 0.0f}, {1.0f, 1.0f}, true);
    e.onTriggerBegin(*plural.getComponent<eng::BoxCollider2D>());
    step();
    EXPECT_TRUE(ref);
    eng::Object& singular = box("Void Particle Bottom LP1", "Untagged", {30.0f, 0.0f}, {1.0f, 1.0f}, true);
    e.onTriggerBegin(*singular.getComponent<eng::BoxCollider2D>());
    step();
    EXPECT_FALSE(ref);
}

class PackButtonTest : public LevelTest {
public:
    PackButtonTest() {
        // The burst template has no components, so its clones stay in the scene and can still be
        // counted many steps after the press.
        engine.registerTemplate("Burst", eng::Json{{"name", "Burst"}, {"components", eng::Json::array()}});
    }
    game::LevelPack1PhysicalButton& button(Vec2 at = {0.0f, 0.0f}) {
        eng::Object& o = box("Pack Button", "Untagged", at, {1.0f, 0.3f});
        // The grey is unlike the colours given to the hero, which lets a test tell whether the
        // button took over the hero's colour or kept its own.
        o.addComponent<eng::SpriteRenderer>().color = {0.3f, 0.3f, 0.3f, 1.0f};
        auto& b = o.addComponent<game::LevelPack1PhysicalButton>();
        b.buttonParticles = "Burst";
        return b;
    }
    eng::Object& hero(eng::Color color) {
        eng::Object& h = body("Real Companion", "Companion", {20.0f, 0.0f}, {0.5f, 0.5f}).object();
        h.addComponent<eng::SpriteRenderer>().color = color;
        return h;
    }
};

TEST_F(PackButtonTest, OnlyTheHeroPressesItInTheNextStep) {
    const eng::Color green{0.2f, 0.9f, 0.3f, 1.0f};
    eng::Object& h = hero(green);
    game::LevelPack1PhysicalButton& b = button({2.0f, 1.0f});
    b.object().transform().setRotation(eng::Quat::euler(0.0f, 0.0f, 10.0f));
    // The impostor has the hero's tag but another name and no sprite, so the tag alone must not be
    // enough to press the button.
    eng::Object& impostor = body("Companion", "Companion", {30.0f, 0.0f}, {0.5f, 0.5f}).object();
    step();
    EXPECT_EQ(b.object().getComponent<eng::SpriteRenderer>()->color, green);
    b.onContactBegin(contactWith(impostor));
    step();
    EXPECT_FALSE(b.buttonPressed);

    b.onContactBegin(contactWith(h));
    EXPECT_TRUE(b.animate);
    EXPECT_FALSE(b.buttonPressed) << "pressed in the step after the contact";
    step();
    EXPECT_TRUE(b.buttonPressed);
    eng::Object* burst = engine.find("Burst(Clone)");
    ASSERT_NE(burst, nullptr);
    EXPECT_NEAR(burst->transform().position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(burst->transform().rotation().z, b.transform().rotation().z, 1e-5f);
    // The button sinks from y = 1 to y = 0 and stops, since twenty steps are twice what the way
    // down needs. It is turned by 10 degrees, so the unchanged x shows that it moves straight down
    // in the world and not along its own axis.
    step(20);
    EXPECT_NEAR(b.transform().position().y, 0.0f, 1e-4f) << "ten steps of 0.1 down";
    EXPECT_NEAR(b.transform().position().x, 2.0f, 1e-5f);
    b.onContactBegin(contactWith(h));
    step(20);
    EXPECT_EQ(engine.findAll("Burst(Clone)").size(), 1u) << "a button works once";
}

TEST_F(PackButtonTest, WithoutTheHeroItKeepsItsColour) {
    game::LevelPack1PhysicalButton& b = button();
    step();
    EXPECT_EQ(b.object().getComponent<eng::SpriteRenderer>()->color, (eng::Color{0.3f, 0.3f, 0.3f, 1.0f}));
}

// A fire is put out for good and stays; anything else is removed; the parked object comes back.
TEST_F(PackButtonTest, ThePressPutsOutOrRemovesAndBringsBack) {
    eng::Object& h = hero(eng::Color::white());
    eng::Object& fire = box("Fire", "Fire", {5.0f, 0.0f}, {1.0f, 1.0f});
    fire.addComponent<eng::ParticleEmitter>();
    fire.addComponent<game::Fire>();
    eng::Object& crate = box("Crate", "Untagged", {6.0f, 0.0f}, {1.0f, 1.0f});
    eng::Object& star = make("Star", {3.0f, 4.0f});
    // References are kept because they turn false once the object is destroyed, while a plain C++
    // reference to the crate could no longer be used.
    eng::Ref<eng::Object> fireRef = fire.ref(), crateRef = crate.ref();

    game::LevelPack1PhysicalButton& putOut = button();
    putOut.destroy = true;
    putOut.destroyableObject = fire.ref();
    putOut.teleport = true;
    putOut.teleportObject = star.ref();
    game::LevelPack1PhysicalButton& remove = button({0.0f, 5.0f});
    remove.destroy = true;
    remove.destroyableObject = crate.ref();
    step();
    // The first step parks the star far away at (1000, 1000); the press has to bring it back to
    // (3, 4), so the button must remember the place it had before.
    EXPECT_EQ(star.transform().position(), (Vec3{1000.0f, 1000.0f, 0.0f}));
    step(100);  // the fire's cycle has switched its collider on
    putOut.onContactBegin(contactWith(h));
    remove.onContactBegin(contactWith(h));
    step();
    EXPECT_EQ(star.transform().position(), (Vec3{3.0f, 4.0f, 0.0f}));
    ASSERT_TRUE(fireRef);
    EXPECT_FALSE(fire.getComponent<eng::ParticleEmitter>()->isEmitting());
    EXPECT_FALSE(fire.getComponent<eng::BoxCollider2D>()->enabled());
    // Six seconds are run to see that the fire's own cycle does not switch the collider back on
    // after the press.
    step(300);
    EXPECT_FALSE(fire.getComponent<eng::BoxCollider2D>()->enabled()) << "a put-out fire never relights";
    EXPECT_FALSE(crateRef);
}

}  // namespace
}  // namespace level_test
