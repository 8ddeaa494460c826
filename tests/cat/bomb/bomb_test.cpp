// The cat's bomb: the summon and its refusals, the five beeps, the early explosion by tag, and the
// explosion's growth, end and the walls it removes.
#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "game/cat/bomb/player_bomb.h"
#include "game/cat/bomb/player_bomb_explosion.h"
#include "tests/cat/controls/dispatcher_fixture.h"

namespace {

using dispatcher_test::DispatcherTest;
using dispatcher_test::Level;

// Instances carry the template's name with "(Clone)" added. Both lookups return null when no such
// object exists, which the tests use as the sign that it is gone.
eng::Object* bomb(Level& l) { return l.find("Player Bomb(Clone)"); }
eng::Object* explosion(Level& l) { return l.find("Player Bomb Explosion(Clone)"); }

TEST_F(DispatcherTest, SummonPutsOneBombAboveTheCatAndEndsTheLiquidForm) {
    Level l;
    l.load("Bomb Test");
    l.frames(20);
    l.controls().LiquidButton();
    ASSERT_EQ(l.allOf(&game::PlayerLiquidControl::isLiquid), 1);
    // Read with no frame between it and the summon, so the cat cannot move and the bomb's position
    // can be compared exactly.
    const eng::Vec3 lead = l.body(0).transform().position();
    l.controls().SummonButton();
    ASSERT_NE(bomb(l), nullptr);
    EXPECT_EQ(bomb(l)->transform().position(), (eng::Vec3{lead.x, lead.y + 1.5f, 0.0f}));
    EXPECT_EQ(l.allOf(&game::PlayerLiquidControl::isLiquid), 0);
    // The first bomb is still there, so this call must be refused.
    l.controls().SummonButton();
    EXPECT_EQ(l.e().findAll("Player Bomb(Clone)").size(), 1u) << "one bomb at a time";

    // With control off nothing is summoned.
    l.e().destroy(*bomb(l));
    // The frame completes the removal. Without it the old bomb could be the reason for the
    // refusal, not the control flag.
    l.frame();
    l.controls().controlAllowed = false;
    l.controls().SummonButton();
    EXPECT_EQ(bomb(l), nullptr);
}

TEST_F(DispatcherTest, BombBeepsFiveTimesThenExplodesWhereItIs) {
    Level l;
    l.load("Bomb Test");
    l.frames(20);
    l.controls().SummonButton();
    eng::Object* b = bomb(l);
    ASSERT_NE(b, nullptr);
    auto* sprite = b->getComponentInChildren<eng::SpriteRenderer>();
    const eng::Color plain = game::PlayerBomb::defaultColor;
    ASSERT_NE(plain, eng::Color::red());
    const double start = l.e().time().time();
    int beeps = 0;
    bool wasRed = false;
    eng::Vec3 last{};
    // The limit of 3 s ends the loop if the bomb does not go off, so the test fails on its checks
    // instead of hanging.
    while (bomb(l) && l.e().time().time() - start < 3.0) {
        const bool red = sprite->color == eng::Color::red();
        // Counts changes from plain to red, not red frames, because one beep stays red over
        // several frames.
        if (red && !wasRed) ++beeps;
        wasRed = red;
        // Noted before each frame, since the bomb may be gone after it. The explosion is then
        // compared with the last place the bomb was seen.
        last = b->transform().position();
        l.frame();
    }
    const double took = l.e().time().time() - start;
    EXPECT_EQ(beeps, 5);
    EXPECT_GE(took, 1.58);
    // Each of the seven timed waits may end up to a frame late, and the three others take a frame each.
    EXPECT_LE(took, 1.58 + 11.0 / 60.0) << "1.58 s and a few frames";
    ASSERT_NE(explosion(l), nullptr);
    EXPECT_LT(eng::Vec2::distance(explosion(l)->transform().position().xy(), last.xy()), 0.1f);
}

TEST_F(DispatcherTest, BombExplodesAtOnceOnTheTagsThatSetItOff) {
    struct Case {
        const char* tag;
        bool explodes;
    };
    for (Case c : {Case{"Enemy", true}, Case{"Lava", true}, Case{"Falling Block", true}, Case{"Z Block", true},
                   Case{"Firewall", true}, Case{"Explosion", true}, Case{"Player Bomb Explosion", true},
                   Case{"Spike", false}, Case{"Floor", false}, Case{"Player", false}}) {
        SCOPED_TRACE(c.tag);
        Level l;
        l.load("Bomb Test");
        l.frames(5);
        l.controls().SummonButton();
        l.frame();
        auto* b = bomb(l)->getComponent<game::PlayerBomb>();
        // The contact is made by hand and carries only a tag, so the result depends on neither the
        // level's layout nor the physics.
        eng::Collision hit;
        hit.otherTag = c.tag;
        b->onContactBegin(hit);
        // A second contact in the same frame must not create a second explosion, which is why the
        // count below is exactly 1.
        b->onContactBegin(hit);
        // The bomb's removal is checked after a frame, once it has taken effect.
        l.frame();
        EXPECT_EQ(bomb(l) == nullptr, c.explodes);
        EXPECT_EQ(l.e().findAll("Player Bomb Explosion(Clone)").size(), c.explodes ? 1u : 0u);
    }
}

TEST_F(DispatcherTest, ExplosionGrowsEndsOnceFadesAndGoes) {
    Level l;
    // The two walls are bare objects without colliders, placed 10 units and more from the
    // explosion. The contacts below are therefore the only way they can be touched.
    l.load("Bomb Test", {.extra = [](eng::Engine& e) {
                             e.buildFromData(eng::Json::parse(R"({"objects": [
                                 {"name": "Exploding Wall", "position": [20, 0, 0]},
                                 {"name": "Plain Wall", "position": [21, 0, 0]}]})"),
                                             "test");
                         }});
    l.frames(5);
    eng::Object* x = l.e().instantiate("Player Bomb Explosion", eng::Vec3{10, 5, 0}, eng::Quat::identity());
    ASSERT_NE(x, nullptr);
    auto* ex = x->getComponent<game::PlayerBombExplosion>();
    const float s0 = x->transform().localScale().x;
    // A fixed frame of 0.02 s makes the growth countable: 0.1 of scale per frame, equal in x and
    // y.
    l.e().runFrame(0.02);
    EXPECT_NEAR(x->transform().localScale().x, s0 + 0.1f, 1e-5f);
    EXPECT_NEAR(x->transform().localScale().y, x->transform().localScale().x, 1e-6f);

    // A summon is refused while it grows.
    l.controls().SummonButton();
    EXPECT_EQ(bomb(l), nullptr);

    // The walls: only the exact name goes.
    eng::Collision wall;
    // The name decides whether a wall goes, and the object is what gets removed, so both fields
    // have to be filled.
    wall.otherObject = l.find("Exploding Wall");
    wall.otherName = "Exploding Wall";
    ex->onContactBegin(wall);
    eng::Collision plain;
    plain.otherObject = l.find("Plain Wall");
    plain.otherName = "Plain Wall";
    ex->onContactBegin(plain);
    l.e().runFrame(0.02);
    EXPECT_EQ(l.find("Exploding Wall"), nullptr);
    EXPECT_NE(l.find("Plain Wall"), nullptr);

    // Starts at 2 for the frames already run above. The limit of 100 keeps an explosion that does
    // not end from looping for ever.
    int steps = 2;
    while (!ex->fading && steps < 100) {
        l.e().runFrame(0.02);
        ++steps;
    }
    ASSERT_TRUE(ex->fading);
    EXPECT_GE(x->transform().localScale().x, 3.0f);
    // Thirty float steps of 0.1 from 0.1 fall just short of 3, so one more step is taken.
    EXPECT_LT(x->transform().localScale().x, 3.1f + 1e-4f);
    // The collider goes off as soon as fading begins, so a fading explosion touches nothing more.
    EXPECT_FALSE(x->getComponent<eng::CircleCollider2D>()->enabled());
    // The particle emitter is optional. Where there is one, it must stop emitting at the end of
    // the growth.
    if (auto* p = x->getComponentInChildren<eng::ParticleEmitter>()) {
        EXPECT_EQ(p->rateOverTime, 0.0f);
    }
    const float a0 = x->getComponentInChildren<eng::SpriteRenderer>()->color.a;
    const float scaleAtEnd = x->transform().localScale().x;
    l.e().runFrame(0.02);
    // Fading takes 0.01 of alpha per frame, and the scale stays where the growth ended.
    EXPECT_NEAR(x->getComponentInChildren<eng::SpriteRenderer>()->color.a, a0 - 0.01f, 1e-6f);
    EXPECT_EQ(x->transform().localScale().x, scaleAtEnd) << "no more growth";

    // A fading explosion lets the next bomb come.
    l.controls().SummonButton();
    EXPECT_NE(bomb(l), nullptr);

    // With the frame above this makes 49 frames, 0.98 s of fading, so the explosion must still
    // exist. Three more make 1.04 s and it must be gone. The bomb summoned above needs 1.58 s to
    // go off, so its own explosion cannot be mistaken for this one.
    for (int i = 0; i < 48; ++i) l.e().runFrame(0.02);
    EXPECT_NE(explosion(l), nullptr);
    for (int i = 0; i < 3; ++i) l.e().runFrame(0.02);
    EXPECT_EQ(explosion(l), nullptr) << "removed 1 s after fading began";
}

}  // namespace
