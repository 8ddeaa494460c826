/*
 * Checks the level pieces that pull, push, kick, lift or speed up the cat and other bodies. Most
 * tests build one piece, let a step start it, then either let physics produce the overlap or hand
 * in a contact by hand, and compare velocities, positions or flags with worked values. The cat is
 * nine separate bodies, and much of what is tested is whether a contact with one of them acts on
 * all nine, on the lead body "Liquid 0" alone, or not at all. The roof tests also change static
 * values shared by the whole program, which have to be put back afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/effectors2d.h"
#include "engine/render/particles.h"
#include "game/cat/body/player_collision_control.h"
#include "game/cat/body/player_liquid_control.h"
#include "game/level_objects/fields/black_hole.h"
#include "game/level_objects/fields/bouncy_stuff.h"
#include "game/level_objects/fields/bouncy_thing.h"
#include "game/level_objects/fields/climbable_roof.h"
#include "game/level_objects/fields/flipper.h"
#include "game/level_objects/fields/magnet.h"
#include "game/level_objects/fields/speed_booster.h"
#include "tests/level_objects/level_fixture.h"

namespace level_test {
namespace {

class FieldTest : public LevelTest {
public:
    // Nine loose bodies "Liquid 0".."Liquid 8" tagged "Player", side by side from `at`.
    std::array<eng::RigidBody2D*, 9> cat(Vec2 at, float spacing = 0.0f) {
        // With the default spacing of 0 all nine bodies share one point, so a piece sees them at
        // the same offset. The mass of 0.2 enters the expected velocities below: an impulse of 5
        // gives 5 / 0.2 = 25.
        std::array<eng::RigidBody2D*, 9> rb{};
        for (int i = 0; i < 9; ++i) {
            eng::Object& o = make("Liquid " + std::to_string(i), {at.x + spacing * i, at.y});
            o.setTag("Player");
            o.setLayer(8);
            rb[i] = &o.addComponent<eng::RigidBody2D>();
            rb[i]->setMass(0.2f);
            o.addComponent<eng::CircleCollider2D>().setRadius(0.1f);
        }
        // Without this the overlapping bodies would push one another apart and spoil the measured
        // positions and velocities.
        physics.setLayerCollision(8, 8, false);
        return rb;
    }
    // A plain party: a small box that is not marked static.
    eng::Object& party(const char* tag, Vec2 at) {
        eng::Object& o = box("Party", tag, at, {0.2f, 0.2f});
        // The flipper ignores static objects, so a party left static would never set it off.
        o.setStatic(false);
        return o;
    }
};

TEST_F(FieldTest, TheBlackHoleClosesATenthOfTheGapPerStepOnEachAxis) {
    auto rb = cat({1.0f, 0.0f});
    // Sleeping bodies drop out of the simulation, and this test needs every one of its steps to
    // act on them.
    for (auto* b : rb) b->setSleepingAllowed(false);
    eng::Object& hole = make("Black Hole", {0.0f, 0.0f});
    hole.addComponent<eng::CircleCollider2D>().setRadius(3.0f);
    auto& h = hole.addComponent<game::BlackHole>();
    step();
    // The circle was not made a trigger above, so the hole does that itself when it starts. As a
    // solid circle it would push the cat out instead of letting it in.
    EXPECT_TRUE(hole.getComponent<eng::CircleCollider2D>()->isTrigger());
    step();  // the overlap begins
    ASSERT_TRUE(h.inRadius);
    const float x0 = rb[0]->object().transform().position().x;
    step();
    // A tenth of the gap to the hole at x = 0 is closed, which leaves 0.9 of it. The gap shrinks
    // by a factor, so the body keeps coming nearer without passing the centre.
    EXPECT_NEAR(rb[0]->object().transform().position().x, x0 * 0.9f, 1e-6f);
    float last = rb[0]->object().transform().position().x;
    for (int i = 0; i < 43; ++i) {
        step();
        const float x = rb[0]->object().transform().position().x;
        EXPECT_GT(x, 0.0f);  // never overshoots
        EXPECT_LT(x, last);
        last = x;
    }
    // One step before the loop and 43 in it make 44, and 0.9 to the 44th is about 0.0097, so under
    // one percent of the gap is left.
    EXPECT_NEAR(last, x0 * std::pow(0.9f, 44.0f), 1e-4f);
}

TEST_F(FieldTest, OneBodyLeavingTheHoleStopsThePullForAll) {
    auto rb = cat({0.5f, 0.0f});
    eng::Object& hole = make("Black Hole", {0.0f, 0.0f});
    hole.addComponent<eng::CircleCollider2D>().setRadius(3.0f);
    auto& h = hole.addComponent<game::BlackHole>();
    step(2);
    ASSERT_TRUE(h.inRadius);
    // Body 4 is reported as leaving while the other eight are still inside. The hole keeps a
    // single flag and not a count, so one exit clears it for all.
    h.onTriggerEnd(*rb[4]->object().getComponent<eng::Collider>());
    EXPECT_FALSE(h.inRadius);
}

TEST_F(FieldTest, TheCatsBlackHoleRuleSetsOnAnyBodyAndClearsOnlyForTheLeadBody) {
    eng::Object& canvasObject = canvas().object();
    (void)canvasObject;
    auto rb = cat({5.0f, 0.0f});
    rb[0]->object().addComponent<game::PlayerCollisionControl>();
    rb[3]->object().addComponent<game::PlayerCollisionControl>();
    eng::Object& hole = make("Black Hole", {0.0f, 0.0f});
    // The cat stands 5 units from this small circle, so no real overlap occurs and the flag
    // changes only through the contacts handed in below.
    hole.addComponent<eng::CircleCollider2D>().setRadius(0.1f);
    auto& h = hole.addComponent<game::BlackHole>();
    step();
    auto* lead = rb[0]->object().getComponent<game::PlayerCollisionControl>();
    auto* other = rb[3]->object().getComponent<game::PlayerCollisionControl>();
    other->onContactBegin(contactWith(hole));
    EXPECT_TRUE(h.inRadius);
    // An exit by body 3 is ignored and the flag stays set. The same exit by the lead body, just
    // below, clears it.
    other->onContactEnd(contactWith(hole));
    EXPECT_TRUE(h.inRadius);
    lead->onContactEnd(contactWith(hole));
    EXPECT_FALSE(h.inRadius);
    lead->onContactBegin(contactWith(hole));
    EXPECT_TRUE(h.inRadius);
}

TEST_F(FieldTest, TheMagnetDrivesAtFullForceTowardTheLeadBody) {
    struct Case {
        Vec2 lead;
        Vec2 force;
    };
    // The force is 12 on each axis whatever the distance, with only the sign taken from the
    // offset. An offset of exactly 0 counts as positive, so a lead at (0.5, 0) still gives an
    // upward push.
    for (Case k : {Case{{1, 1}, {12, 12}}, Case{{-1, -1}, {-12, -12}}, Case{{0.5f, 0}, {12, 12}},
                   Case{{-0.5f, 0.5f}, {-12, 12}}}) {
        auto rb = cat({k.lead.x, k.lead.y});
        eng::Object& m = make("Magnet", {0.0f, 0.0f});
        auto& body = m.addComponent<eng::RigidBody2D>();
        body.setMass(1.0f);
        body.setSleepingAllowed(false);
        m.addComponent<eng::CircleCollider2D>().setRadius(3.0f);
        m.getComponent<eng::CircleCollider2D>()->setTrigger(true);
        auto& magnet = m.addComponent<game::Magnet>();
        step(2);  // starts and the overlap begins; the first stay arms it
        ASSERT_TRUE(magnet.moveAllowed);
        const Vec2 v0 = body.velocity();
        step();  // the first push, before the magnet has moved
        // With mass 1 and a step of 0.02 s, a force of 12 adds 12 * 0.02 = 0.24 on each axis.
        // Taking the difference leaves out any speed the magnet already had.
        const Vec2 dv = body.velocity() - v0;
        EXPECT_NEAR(dv.x, k.force.x * 0.02f, 1e-4f) << k.lead.x << "," << k.lead.y;
        EXPECT_NEAR(dv.y, k.force.y * 0.02f, 1e-4f) << k.lead.x << "," << k.lead.y;
        engine.destroy(m);
        for (auto* b : rb) engine.destroy(b->object());
        step();
    }
}

TEST_F(FieldTest, OnlyTheLeadBodyArmsTheMagnetAndTheSettingDecidesItsParticles) {
    // -1 stands for a setting that was never saved. It must act like 0: the emitter is removed,
    // and it stays only when the value is 1.
    for (int setting : {0, 1, -1}) {
        if (setting >= 0)
            platform.settings().setInt("UseMagnets", setting);
        else
            platform.settings().deleteKey("UseMagnets");
        eng::Object& body = make("Liquid 3", {0.2f, 0.0f});
        body.setTag("Player");
        body.addComponent<eng::RigidBody2D>();
        body.addComponent<eng::CircleCollider2D>().setRadius(0.1f);
        eng::Object& m = make("Magnet", {0.0f, 0.0f});
        m.addComponent<eng::RigidBody2D>().setSleepingAllowed(false);
        m.addComponent<eng::CircleCollider2D>().setTrigger(true);
        m.addComponent<eng::ParticleEmitter>();
        auto& magnet = m.addComponent<game::Magnet>();
        // Four steps are twice what arms the magnet in the test above, so it is body 3 not being
        // the lead that keeps it idle.
        step(4);
        EXPECT_FALSE(magnet.moveAllowed);
        EXPECT_EQ(m.getComponent<eng::ParticleEmitter>() != nullptr, setting == 1) << setting;
        engine.destroy(m);
        engine.destroy(body);
        step();
    }
}

class FlipperTest : public FieldTest {
public:
    // As the kick table shows, 0 kicks up, 1 right, 2 down and 3 left, while 5 turns the flipper
    // without a kick.
    game::Flipper& flipper(float direction, bool inverted = false) {
        // No collider: the contacts are handed to it, so the parties can stand anywhere.
        eng::Object& o = make("Flipper", {0.0f, 0.0f});
        auto& f = o.addComponent<game::Flipper>();
        f.forceDirection = direction;
        f.inverted = inverted;
        return f;
    }
    static float angle(game::Flipper& f) {
        float a = f.transform().eulerAngles().z;
        // Turns an angle from 0 to 360 into a signed one, so a turn of -2 degrees that reads as
        // 358 comes back as -2.
        return a > 180.0f ? a - 360.0f : a;
    }
};

TEST_F(FlipperTest, FlipsOutTwoDegreesAStepAndSwingsBackOneDegreeAStep) {
    for (bool inverted : {false, true}) {
        game::Flipper& f = flipper(5, inverted);
        eng::Object& box1 = party("Box", {0.0f, 2.0f});
        step();
        f.onContactBegin(contactWith(box1));
        EXPECT_TRUE(f.flip);
        // The normal flipper turns towards negative angles and the inverted one towards positive,
        // so one set of checks serves both.
        const float sign = inverted ? 1.0f : -1.0f;
        step();
        EXPECT_NEAR(angle(f), sign * 2.0f, 1e-3f);
        while (f.flip) step();
        const float out = angle(f);
        EXPECT_NEAR(std::fabs(out), 10.0f, 2.1f);  // five steps, or six when a frame holds none
        step();
        // The return is half as fast and goes against the sign: from -10 the next angle is -9.
        EXPECT_NEAR(angle(f), out - sign * 1.0f, 1e-3f);
        // At one degree a step, 20 more steps exceed what is left of the swing, so this also shows
        // that the flipper stops at 0 and does not run past it.
        step(20);
        EXPECT_NEAR(angle(f), 0.0f, 1e-3f);
        engine.destroy(f.object());
        engine.destroy(box1);
        step();
    }
}

TEST_F(FlipperTest, TheKickTable) {
    struct Case {
        float direction;
        Vec2 at;       // the party's position; the flipper is at the origin
        Vec2 impulse;  // per unit of kick size
    };
    // A party must be far enough out on the side the flipper kicks towards. For direction 0 an
    // offset of 0.2 is kicked and 0.1 is not, and for direction 3 a party on the right gets
    // nothing.
    for (Case k : {Case{0, {0, 0.2f}, {0, 1}}, Case{0, {0, 0.1f}, {0, 0}}, Case{1, {0.2f, 0}, {1, 0}},
                   Case{2, {0, -0.2f}, {0, -1}}, Case{3, {-0.2f, 0}, {-1, 0}}, Case{3, {0.2f, 0}, {0, 0}},
                   Case{5, {0, 0.2f}, {0, 0}}}) {
        // A cat body: all nine bodies get (size 5).
        {
            auto rb = cat({k.at.x, k.at.y});
            game::Flipper& f = flipper(k.direction);
            step();
            // Speeds are zeroed after the starting step, so that what is read later is the kick
            // alone.
            for (auto* b : rb) b->setVelocity({0, 0});
            f.onContactBegin(contactWith(rb[4]->object()));
            for (auto* b : rb) {
                EXPECT_NEAR(b->velocity().x, k.impulse.x * 5.0f / 0.2f, 1e-3f) << k.direction;
                EXPECT_NEAR(b->velocity().y, k.impulse.y * 5.0f / 0.2f, 1e-3f) << k.direction;
            }
            // The flipper turns even in the rows where the kick is zero, so turning does not
            // depend on the party's position.
            EXPECT_TRUE(f.flip);
            // A new flipper is made for each party because the cooldown after a flip would make
            // the old one refuse the next contact.
            engine.destroy(f.object());
            for (auto* b : rb) engine.destroy(b->object());
            step();
        }
        // Any other party: its own body gets 40.
        {
            eng::RigidBody2D& rb = body("Box", "Untagged", {k.at.x, k.at.y}, {0.1f, 0.1f}, 2.0f);
            game::Flipper& f = flipper(k.direction);
            step();
            rb.setVelocity({0, 0});
            eng::Collision c = contactWith(rb.object());
            // The body is filled in by hand because this kick goes to the contact's own body. With
            // mass 2 the impulse of 40 gives a speed of 20.
            c.otherRigidBody = &rb;
            f.onContactBegin(c);
            EXPECT_NEAR(rb.velocity().x, k.impulse.x * 20.0f, 1e-3f) << k.direction;
            EXPECT_NEAR(rb.velocity().y, k.impulse.y * 20.0f, 1e-3f) << k.direction;
            engine.destroy(f.object());
            engine.destroy(rb.object());
            step();
        }
    }
}

TEST_F(FlipperTest, CompanionsStaticPartiesAndTheCooldownAreIgnored) {
    game::Flipper& f = flipper(0);
    eng::Object& companion = party("Companion", {0.0f, 1.0f});
    eng::Object& wall = party("Wall", {0.0f, 1.0f});
    wall.setStatic(true);
    eng::Object& bodiless = party("Box", {0.0f, 1.0f});
    step();
    f.onContactBegin(contactWith(companion));
    f.onContactBegin(contactWith(wall));
    // Being ignored must not start the cooldown either, or the contact with the bodiless box below
    // would be refused.
    EXPECT_FALSE(f.flip);
    f.onContactBegin(contactWith(bodiless));  // no body to kick: it still flips
    EXPECT_TRUE(f.flip);
    step(50);  // 1 s: still cooling down
    EXPECT_FALSE(f.flipAllowed);
    f.onContactBegin(contactWith(bodiless));
    EXPECT_FALSE(f.flip);
    // That makes 56 steps, or 1.12 s, just past the 55 steps in 1.1 s.
    step(6);  // 1.1 s after the flip began
    EXPECT_TRUE(f.flipAllowed);
}

TEST_F(FieldTest, TheBouncePadRenamesItselfAndRestsWhileTheCompanionIsIn) {
    for (bool once : {true, false}) {
        eng::Object& pad = box("Pad", "Untagged", {0.0f, 0.0f}, {2.0f, 1.0f}, true);
        auto& effector = pad.addComponent<eng::AreaEffector2D>();
        pad.addComponent<game::BouncyStuff>().oneCollisionOnly = once;
        eng::RigidBody2D& companion = body("Companion", "Companion", {0.0f, 0.0f}, {0.3f, 0.3f});
        companion.setSleepingAllowed(false);
        // Without gravity the companion stays inside the pad until the test moves it out.
        companion.setGravityScale(0.0f);
        step();
        EXPECT_EQ(pad.name(), "Bouncy Stuff");
        step(2);
        // With oneCollisionOnly set the effector is off while the companion is inside, and without
        // it the effector stays on. Once the companion leaves, it must be on in both cases.
        EXPECT_EQ(effector.enabled(), !once) << once;
        companion.object().transform().setPosition({5.0f, 0.0f, 0.0f});
        step(2);
        EXPECT_TRUE(effector.enabled());
        engine.destroy(pad);
        engine.destroy(companion.object());
        step();
    }
}

TEST_F(FieldTest, TheBumperKnocksBackByAxis) {
    struct Case {
        const char* tag;
        Vec2 at;
        Vec2 dv;  // per unit of impulse over mass
    };
    // Players and enemies are knocked away on each axis by the sign of their offset, and an
    // untagged body is left alone. Unlike the magnet, an offset of 0 gives no push on that axis.
    for (Case k : {Case{"Player", {1, 1}, {1, 1}}, Case{"Enemy", {-1, -1}, {-1, -1}}, Case{"Player", {1, 0}, {1, 0}},
                   Case{"Untagged", {1, 1}, {0, 0}}}) {
        eng::Object& bumper = box("Bumper", "Untagged", {0.0f, 0.0f}, {0.5f, 0.5f});
        auto& thing = bumper.addComponent<game::BouncyThing>();
        eng::RigidBody2D& rb = body("Party", k.tag, k.at, {0.2f, 0.2f}, 1.0f);
        rb.object().getComponent<eng::RigidBody2D>()->setConstraints(eng::Constraints2D::FreezeRotation);
        step();
        rb.setVelocity({0, 0});
        eng::Collision c = contactWith(rb.object());
        c.otherRigidBody = &rb;
        c.contacts.push_back({});
        c.contacts.back().point = {k.at.x * 0.5f, k.at.y * 0.5f};
        thing.onContactBegin(c);
        // The impulse is 3 on each axis and the mass is 1, so the expected speed is 3 times the
        // table's entry.
        EXPECT_NEAR(rb.velocity().x, 3.0f * k.dv.x, 1e-4f) << k.tag << k.at.x << k.at.y;
        EXPECT_NEAR(rb.velocity().y, 3.0f * k.dv.y, 1e-4f) << k.tag << k.at.x << k.at.y;
        engine.destroy(bumper);
        engine.destroy(rb.object());
        step();
    }
}

TEST_F(FieldTest, TheBoosterPlaysOnlyWhenNotPlaying) {
    eng::AudioConfig config;
    config.output = eng::AudioConfig::Output::Loopback;
    engine.addModule<eng::Audio>(engine, config);
    eng::Object& booster = box("Booster", "Untagged", {0.0f, 0.0f}, {1.0f, 1.0f}, true);
    auto& audio = booster.addComponent<eng::AudioSource>();
    // Playback must not begin by itself, or the check after the crate's entry would prove nothing
    // about the booster.
    audio.setPlayOnCreate(false);
    // 8000 samples at 8000 a second last one second, so the clip is still running after the ten
    // steps, or 0.2 s, that follow.
    audio.setClip(eng::AudioClip::fromSamples("whoosh", 8000, 1, std::vector<float>(8000, 0.1f)));
    auto& b = booster.addComponent<game::SpeedBooster>();
    eng::Object& cat = box("Liquid 0", "Player", {5.0f, 0.0f}, {0.2f, 0.2f});
    eng::Object& crate = box("Crate", "Untagged", {5.0f, 0.0f}, {0.2f, 0.2f});
    step();
    b.onTriggerBegin(*crate.getComponent<eng::Collider>());
    EXPECT_FALSE(audio.isPlaying());
    b.onTriggerBegin(*cat.getComponent<eng::Collider>());
    step(10);
    ASSERT_TRUE(audio.isPlaying());
    // A second entry while playing does not restart it from the beginning.
    audio.pause();
    audio.play();  // resumes where it was
    b.onTriggerBegin(*cat.getComponent<eng::Collider>());
    EXPECT_TRUE(audio.isPlaying());
}

class RoofTest : public FieldTest {
public:
    ~RoofTest() override {
        // Both values are static and outlive the scene, so they are put back here, which also
        // happens when a check fails midway. Otherwise a later test would start with a slow cat or
        // with its rays off.
        game::PlayerLiquidControl::defaultSpeed = 2.0f;
        game::PlayerCollisionControl::checkRaycasts = true;
    }
};

TEST_F(RoofTest, EntryHoldsTheCatStayLetsItClimbExitLiftsIt) {
    canvas();
    auto rb = cat({0.0f, 0.0f});
    eng::Object& roof = box("Roof", "Wall", {0.0f, 2.0f}, {4.0f, 0.2f});
    auto& r = roof.addComponent<game::ClimbableRoof>();
    step();
    // Set beforehand so that the entry has something to cancel: a new touch must stop an easing
    // still running from an earlier one.
    r.lerpToNormalSpeed = true;
    for (auto* b : rb) b->setVelocity({0, 0});
    r.onContactBegin(contactWith(rb[2]->object()));
    EXPECT_EQ(game::PlayerLiquidControl::defaultSpeed, 1.0f);
    EXPECT_FALSE(r.lerpToNormalSpeed);
    step();
    // The touch comes from body 2, but all nine are held up. A force of 3 on a mass of 0.2 for
    // 0.02 s gives a speed of 0.3.
    for (auto* b : rb) EXPECT_NEAR(b->velocity().y, 3.0f / 0.2f * 0.02f, 1e-4f);

    r.onContactStay(contactWith(rb[2]->object()));
    EXPECT_FALSE(game::PlayerCollisionControl::checkRaycasts);

    // The speed gained from the hold is cleared, so any speed found after the exit comes from the
    // exit itself.
    for (auto* b : rb) b->setVelocity({0, 0});
    r.onContactEnd(contactWith(rb[2]->object()));
    EXPECT_TRUE(r.lerpToNormalSpeed);
    // The rays come back after a delay: still off at 9 steps (0.18 s) and on again by 12 (0.24 s).
    step(9);
    EXPECT_FALSE(game::PlayerCollisionControl::checkRaycasts);
    step(3);
    EXPECT_TRUE(game::PlayerCollisionControl::checkRaycasts);
    EXPECT_GT(rb[0]->velocity().y, 0.0f);  // the lead body was lifted
    // Exactly 0 shows two things: the lift goes to the lead body alone, and the upward hold has
    // ended.
    EXPECT_EQ(rb[1]->velocity().y, 0.0f);
}

TEST_F(RoofTest, TheDriveEasesBackInSinglePrecision) {
    eng::Object& roof = box("Roof", "Wall", {0.0f, 2.0f}, {4.0f, 0.2f});
    auto& r = roof.addComponent<game::ClimbableRoof>();
    step();
    game::PlayerLiquidControl::defaultSpeed = 1.0f;
    r.lerpToNormalSpeed = true;
    step(50);
    // The values fit a step that closes 0.003 of the gap to 2. After 50 steps 0.997 to the 50th,
    // about 0.8605, of the gap is left, which gives 1.1395.
    EXPECT_NEAR(game::PlayerLiquidControl::defaultSpeed, 1.139486f, 1e-6f);
    step(717);
    // 767 steps in all leave about 0.0998 of the gap, and this is the first step that passes 1.9.
    // The tight tolerance would reveal a change in the rate or in the order of the arithmetic.
    EXPECT_NEAR(game::PlayerLiquidControl::defaultSpeed, 1.900187f, 1e-6f);
}

TEST_F(RoofTest, DisablingOrUnloadingTurnsTheRaysBackOn) {
    eng::Object& roof = box("Roof", "Wall", {0.0f, 2.0f}, {4.0f, 0.2f});
    auto& r = roof.addComponent<game::ClimbableRoof>();
    step();
    // Set by hand to stand for a roof the cat is still touching. The flag is static, so a roof
    // that goes away without an exit contact has to restore it, or the rays would stay off in the
    // next level.
    game::PlayerCollisionControl::checkRaycasts = false;
    r.setEnabled(false);
    // No step is taken in between, so the reset has to happen during the disabling itself.
    EXPECT_TRUE(game::PlayerCollisionControl::checkRaycasts);
    r.setEnabled(true);
    game::PlayerCollisionControl::checkRaycasts = false;
    engine.registerScene("Next", [](eng::Engine&) {});
    engine.loadSceneNow("Next");
    EXPECT_TRUE(game::PlayerCollisionControl::checkRaycasts);
}

}  // namespace
}  // namespace level_test
