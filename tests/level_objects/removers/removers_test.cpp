/*
 * Checks the components that take objects out of a level: a kill zone that fades its victims
 * slowly, a destroyer that removes what touches it, and a timer that removes its own object. Apart
 * from one fall through the real physics, the tests call the trigger and contact callbacks
 * themselves on items placed well away from the zone. Removal is read through references that turn
 * false, after a step has let it take effect.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/level_objects/explosives/bomb.h"
#include "game/level_objects/removers/death_script.h"
#include "game/level_objects/removers/object_destroyer.h"
#include "game/level_objects/removers/self_destruct.h"
#include "tests/level_objects/level_fixture.h"

namespace level_test {
namespace {

class KillZoneTest : public LevelTest {
public:
    KillZoneTest() {
        // The template has a position of its own, away from both the zone and the items, so a test
        // can see that the clone keeps it. Its 5 s lifetime outlasts the fade, which leaves the
        // clone there to be counted at the end.
        engine.registerTemplate("Gulp", eng::Json::parse(R"({"name": "Gulp", "position": [3, 4, 0],
            "components": [{"type": "SelfDestruct", "waitTime": 5}]})"));
    }
    game::DeathScript& zone(const std::string& name = "Kill Zone") {
        eng::Object& z = box(name, "Untagged", {0.0f, 0.0f}, {2.0f, 2.0f});
        auto& d = z.addComponent<game::DeathScript>();
        d.destroyAudio = "Gulp";
        return d;
    }
    // A loose box with a sprite, moving sideways.
    eng::RigidBody2D& item(const std::string& tag = "Untagged", bool sprite = true) {
        eng::RigidBody2D& rb = body("Item", tag, {10.0f, 0.0f}, {1.0f, 1.0f});
        if (sprite) rb.object().addComponent<eng::SpriteRenderer>();
        // Both parts of the velocity are set so that a test can tell them apart: the zone keeps
        // the sideways part and replaces the fall.
        rb.setVelocity({1.5f, -4.0f});
        return rb;
    }
};

// A gravity scale of zero right after the trigger is the early sign that an item is being
// swallowed. For the child without a body, the lookup finds the holder's body, which must keep its
// gravity.
TEST_F(KillZoneTest, OnlyLooseBodiesThatAreNeitherCompanionsNorEnemiesDie) {
    game::DeathScript& z = zone();
    step();
    EXPECT_TRUE(z.object().getComponent<eng::BoxCollider2D>()->isTrigger());

    struct Case {
        const char* what;
        eng::Object* collider;
        bool dies;
    };
    eng::RigidBody2D& loose = item();
    eng::RigidBody2D& still = item();
    still.object().setStatic(true);
    eng::RigidBody2D& companion = item("Companion");
    eng::RigidBody2D& enemy = item("Enemy");
    eng::RigidBody2D& holder = item();
    eng::Object& child = make("Part", {0.0f, 0.0f}, &holder.object());
    child.addComponent<eng::BoxCollider2D>();
    const Case cases[] = {{"loose box", &loose.object(), true},    {"static box", &still.object(), false},
                          {"companion", &companion.object(), false}, {"enemy", &enemy.object(), false},
                          {"body-less child", &child, false}};
    for (const Case& k : cases) {
        z.onTriggerBegin(*k.collider->getComponent<eng::BoxCollider2D>());
        eng::RigidBody2D* rb = k.collider->getComponentInParent<eng::RigidBody2D>();
        EXPECT_EQ(rb->gravityScale() == 0.0f, k.dies) << k.what;
    }
    // 60 steps are more than the 50 rounds of the fade. Five objects were named Item, so four must
    // be left; the child has another name and is not counted.
    step(60);
    EXPECT_EQ(engine.findAll("Item").size(), 4u) << "only the loose box is gone";
}

// The item sinks, its bomb is gone, it fades and shrinks in 50 rounds and is removed.
TEST_F(KillZoneTest, TheItemSinksFadesAndGoes) {
    game::DeathScript& z = zone();
    eng::RigidBody2D& rb = item();
    eng::Object& o = rb.object();
    auto& audio = o.addComponent<eng::AudioSource>();
    auto& bomb = o.addComponent<game::Bomb>();
    // The bomb would spawn the same template as the zone's sound, so an explosion would show up as
    // a second clone in the last check.
    bomb.explosion = "Gulp";
    eng::Ref<eng::Object> ref = o.ref();
    step();
    z.onTriggerBegin(*o.getComponent<eng::BoxCollider2D>());
    EXPECT_EQ(rb.gravityScale(), 0.0f);
    EXPECT_FLOAT_EQ(rb.velocity().x, 1.5f);
    EXPECT_FLOAT_EQ(rb.velocity().y, -0.3f);
    eng::Object* gulp = engine.find("Gulp(Clone)");
    ASSERT_NE(gulp, nullptr);
    EXPECT_EQ(gulp->transform().position(), (Vec3{3, 4, 0}));
    // The first round runs at once, one more each frame.
    EXPECT_NEAR(o.getComponent<eng::SpriteRenderer>()->color.a, 0.98f, 1e-5f);
    // A round takes 0.02 off the alpha and 0.01 off each side of the box, so 50 rounds bring the
    // alpha from 1 to 0 and the size from 1 to 0.5.
    EXPECT_NEAR(o.getComponent<eng::BoxCollider2D>()->size().x, 0.99f, 1e-5f);
    EXPECT_NEAR(o.getComponent<eng::BoxCollider2D>()->size().y, 0.99f, 1e-5f);
    step();
    EXPECT_EQ(o.getComponent<game::Bomb>(), nullptr);
    // One round ran in the trigger and one in the step above, so these 18 make 20. At 0.05 a
    // round, the volume has then gone from 1 to 0.
    step(18);
    EXPECT_NEAR(audio.volume(), 0.0f, 1e-5f) << "volume 1 is gone in 20 rounds";
    // These 30 bring the count to 50 rounds. The item is invisible now but still exists, and the
    // next step removes it.
    step(30);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(o.getComponent<eng::SpriteRenderer>()->color.a, 0.0f, 1e-4f);
    EXPECT_NEAR(o.getComponent<eng::BoxCollider2D>()->size().x, 0.5f, 1e-4f);
    step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.findAll("Gulp(Clone)").size(), 1u) << "the bomb never exploded";
}

// With no sprite there is no alpha to fade, so the item goes straight away instead of after 50
// rounds.
TEST_F(KillZoneTest, AnItemWithoutASpriteGoesInTheFirstRound) {
    game::DeathScript& z = zone();
    eng::RigidBody2D& rb = item("Untagged", false);
    eng::Ref<eng::Object> ref = rb.object().ref();
    step();
    z.onTriggerBegin(*rb.object().getComponent<eng::BoxCollider2D>());
    step();
    EXPECT_FALSE(ref);
}

// Under the first name the zone removes an enemy, which an ordinary zone spares, and does so
// without the slow sinking. Under the second name its collider is not turned into a trigger. The
// gravity is read before the step because the body is gone afterwards.
TEST_F(KillZoneTest, TheZoneNamesChangeItsRules) {
    game::DeathScript& pack = zone("Void Particles Bottom LP1");
    eng::RigidBody2D& enemy = item("Enemy");
    eng::Ref<eng::Object> ref = enemy.object().ref();
    step();
    pack.onTriggerBegin(*enemy.object().getComponent<eng::BoxCollider2D>());
    EXPECT_NE(enemy.gravityScale(), 0.0f) << "no slow death for it";
    step();
    EXPECT_FALSE(ref);

    game::DeathScript& solid = zone("LP1 Enemy");
    step();
    EXPECT_FALSE(solid.object().getComponent<eng::BoxCollider2D>()->isTrigger());
}

// Through the physics: a box dropped into the zone is swallowed.
TEST_F(KillZoneTest, AFallingBoxIsSwallowed) {
    // The crate's lower edge starts at 2.8 and the zone's top is at 1. Falling 1.8 takes about 0.6
    // s, or 30 steps, and the fade 50 more, so 150 steps leave plenty of room.
    physics.setGravity({0.0f, -9.81f});
    zone();
    eng::RigidBody2D& rb = body("Crate", "Untagged", {0.0f, 3.0f}, {0.4f, 0.4f});
    rb.object().addComponent<eng::SpriteRenderer>();
    eng::Ref<eng::Object> ref = rb.object().ref();
    step(150);
    EXPECT_FALSE(ref);
}

// The flag and the tag are changed between contacts on the same destroyer, so both have to be read
// at the time of the contact. The same two objects that were spared first are removed once neither
// rule protects them.
TEST_F(KillZoneTest, TheDestroyerRemovesWhatHitsIt) {
    eng::Object& d = box("Destroyer", "Untagged", {0.0f, 0.0f}, {1.0f, 1.0f});
    auto& destroyer = d.addComponent<game::ObjectDestroyer>();
    eng::RigidBody2D& loose = item();
    eng::Object& still = box("Still", "Untagged", {30.0f, 0.0f}, {1.0f, 1.0f});
    eng::Ref<eng::Object> looseRef = loose.object().ref(), stillRef = still.ref();
    step();
    destroyer.dynamicOnly = true;
    destroyer.onContactBegin(contactWith(still));
    step();
    EXPECT_TRUE(stillRef);
    destroyer.dynamicOnly = false;
    d.setTag("Player");
    destroyer.onContactBegin(contactWith(loose.object()));
    step();
    EXPECT_TRUE(looseRef) << "a destroyer tagged Player removes nothing";
    d.setTag("Untagged");
    destroyer.onContactBegin(contactWith(loose.object()));
    destroyer.onContactBegin(contactWith(still));
    step();
    EXPECT_FALSE(looseRef);
    EXPECT_FALSE(stillRef);
}

TEST_F(KillZoneTest, TheTimerRemovesItsObject) {
    eng::Object& o = make("Timed", {0.0f, 0.0f});
    o.addComponent<game::SelfDestruct>().waitTime = 0.5f;
    eng::Ref<eng::Object> ref = o.ref();
    // Half a second is 25 steps. The checks at 24 and 26 leave one step of room on either side for
    // when the timer starts to count.
    step(24);
    EXPECT_TRUE(ref);
    step(2);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace level_test
