/*
 * Checks how a timed bomb goes off, how a blast swells and fades, and how a box breaks or holds.
 * Objects are built in code, started with a first step and then handed contacts directly, so a
 * hazard can stand 20 or 30 units away and still count as touching. Times are counted in steps of
 * 0.02 s, which is why a wait of 3 s shows up as about 150 steps. Several loops build and destroy
 * their own objects, so one round's result cannot leak into the next. The box tests also depend on
 * the scene name, since that decides whether a box can break at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/particles.h"
#include "game/cat/body/player_collision_control.h"
#include "game/cat/body/player_jump.h"
#include "game/level_objects/explosives/bomb.h"
#include "game/level_objects/explosives/explosion.h"
#include "game/level_objects/explosives/object_break.h"
#include "game/shared/names.h"
#include "tests/level_objects/level_fixture.h"

namespace level_test {
namespace {

using eng::Color;

// A bare explosion: the behaviour, a circle and a sprite.
eng::Json blastTemplate(float scale = 1.0f) {
    // One scale is written to all three axes. The emission rate starts at 50, so that a later
    // reading of 0 proves the explosion stopped it.
    return eng::Json::parse(R"({"name": "Blast", "tag": "Explosion", "scale": [)" + std::to_string(scale) + "," +
                            std::to_string(scale) + "," + std::to_string(scale) + R"(],
        "components": [{"type": "CircleCollider2D", "radius": 0.5}, {"type": "SpriteRenderer"},
                       {"type": "ParticleEmitter", "rateOverTime": 50}, {"type": "Explosion"}]})");
}

class ExplosivesTest : public LevelTest {
public:
    // The template must be registered before a bomb goes off, because the bomb refers to its blast
    // by this name alone.
    ExplosivesTest() { engine.registerTemplate("Blast", blastTemplate()); }

    // The sprite gets its colour before the bomb is added, so the bomb's own colour is already in
    // place when it starts and can be restored between red flashes.
    game::Bomb& bomb(Color color, Vec2 at = {0.0f, 0.0f}) {
        eng::RigidBody2D& rb = body("Level Bomb", "Untagged", at, {0.5f, 0.5f});
        rb.object().addComponent<eng::SpriteRenderer>().color = color;
        rb.object().addComponent<eng::AudioSource>();
        auto& b = rb.object().addComponent<game::Bomb>();
        b.explosion = "Blast";
        return b;
    }
    // Instances carry the template's name with "(Clone)" added, so this counts spawned blasts and
    // not the registered template.
    size_t blasts() const { return engine.findAll("Blast(Clone)").size(); }
};

// Red first, back to the own colour after the first 0.7 s, then faster and faster: 4.9 s of waits
// and 87 one-frame waits, the pitch 16 higher at the end.
TEST_F(ExplosivesTest, TheBombCountsDownAndExplodes) {
    const Color own{0.2f, 0.4f, 0.9f, 1.0f};
    game::Bomb& b = bomb(own);
    auto* sprite = b.object().getComponent<eng::SpriteRenderer>();
    auto* audio = b.object().getComponent<eng::AudioSource>();
    // The reference turns false once the bomb is destroyed. The sprite and audio pointers do not,
    // so they may be read only while it still holds.
    eng::Ref<eng::Object> bombObject = b.object().ref();
    step();
    EXPECT_EQ(sprite->color, Color::red());
    // 0.7 s is 35 frames of 0.02 s. The sprite is still red after 1 + 34 steps and back to its own
    // colour on the 36th.
    step(34);
    EXPECT_EQ(sprite->color, Color::red());
    step();
    EXPECT_EQ(sprite->color, own);

    // The 36 steps already taken count towards the total, because the countdown began with the
    // first of them.
    int frames = 36;
    float pitch = audio->pitch();
    while (bombObject && frames < 1000) {
        // The pitch is read before the step, since the step that explodes the bomb also removes
        // its audio source. The last value kept is therefore the final pitch. The cap of 1000
        // frames ends the loop if the bomb never goes off.
        pitch = audio->pitch();
        step();
        ++frames;
    }
    ASSERT_FALSE(bombObject) << "never exploded";
    EXPECT_NEAR(pitch, 1.0f + 16.0f, 1e-4f);
    // 4.9 s / 0.02 s = 245 frames, and the 87 single-frame waits bring it to 332, with one frame
    // of slack for rounding.
    EXPECT_NEAR(frames, 245 + 87, 1) << "4.9 s at 0.02 s a frame plus 87 one-frame waits";
    EXPECT_EQ(blasts(), 1u);
}

TEST_F(ExplosivesTest, TheBombExplodesAtOnceOnEachHazardButNotOnAnEnemy) {
    for (const char* tag : {"Explosion", "Lava", "Spike", "Falling Block", "Z Block", "Firewall", "Player Bomb Explosion"}) {
        game::Bomb& b = bomb(Color::white());
        eng::Object& hazard = box(tag, tag, {20.0f, 0.0f}, {1.0f, 1.0f});
        step();
        b.onContactBegin(contactWith(hazard));
        // Both contacts arrive before the engine steps, so the bomb itself has to remember that it
        // has exploded. Otherwise two blasts would be counted.
        b.onContactBegin(contactWith(hazard));  // a second hazard in the same step
        step();
        EXPECT_EQ(blasts(), 1u) << tag;
        // Blasts outlive the bomb by seconds, so they are removed here to let the next tag start
        // its count from zero.
        for (eng::Object* o : engine.findAll("Blast(Clone)")) engine.destroy(*o);
        engine.destroy(hazard);
        step();
    }
    game::Bomb& b = bomb(Color::white());
    eng::Object& enemy = box("Enemy", "Enemy", {20.0f, 0.0f}, {1.0f, 1.0f});
    step();
    b.onContactBegin(contactWith(enemy));
    // Two steps are far short of the 332-frame countdown, so a blast seen here could only come
    // from the contact.
    step();
    EXPECT_EQ(blasts(), 0u);
}

// Each bomb goes back to its own colour between flashes, however many bombs start after it.
TEST_F(ExplosivesTest, EachBombKeepsItsOwnColour) {
    const Color blue{0.1f, 0.2f, 1.0f, 1.0f}, green{0.1f, 1.0f, 0.2f, 1.0f};
    game::Bomb& first = bomb(blue, {0.0f, 0.0f});
    game::Bomb& second = bomb(green, {5.0f, 0.0f});
    // 36 steps take both bombs just past their first red phase. A colour shared between bombs
    // would show up here as the first one turning green.
    step(36);
    EXPECT_EQ(first.object().getComponent<eng::SpriteRenderer>()->color, blue);
    EXPECT_EQ(second.object().getComponent<eng::SpriteRenderer>()->color, green);
}

// From scale 1 it grows 0.1 a step on each axis for 51 steps; then the circle is off, no new
// particles come, the alpha falls 0.01 a step and it is gone 3 s later.
TEST_F(ExplosivesTest, TheExplosionGrowsThenFadesAndGoes) {
    eng::Object* blast = engine.instantiate("Blast", {0, 0, 0}, eng::Quat::identity());
    eng::Ref<eng::Object> ref = blast->ref();
    auto* circle = blast->getComponent<eng::CircleCollider2D>();
    auto* sprite = blast->getComponent<eng::SpriteRenderer>();
    int growing = 0;
    float x = 1.0f;
    // Fifty additions of 0.1 to 1 would give 6 exactly, but in single precision the sum stays a
    // little below it. The 51st step is therefore needed, and the blast ends near 6.1.
    while (ref && blast->transform().localScale().x < 6.0f && growing < 100) {
        step();
        ++growing;
        EXPECT_NEAR(blast->transform().localScale().x, x + 0.1f, 1e-5f);
        EXPECT_EQ(blast->transform().localScale().x, blast->transform().localScale().z);
        x = blast->transform().localScale().x;
    }
    EXPECT_EQ(growing, 51);
    EXPECT_TRUE(circle->enabled());
    // The first step after growth already does all the fading work: circle off, emission at 0, and
    // alpha down from 1 to 0.99.
    step();
    EXPECT_FALSE(circle->enabled());
    EXPECT_EQ(blast->getComponent<eng::ParticleEmitter>()->rateOverTime, 0.0f);
    EXPECT_NEAR(sprite->color.a, 0.99f, 1e-5f);
    EXPECT_EQ(blast->transform().localScale().x, x);
    step(10);
    EXPECT_NEAR(sprite->color.a, 0.89f, 1e-4f);
    // This makes 1 + 10 + 138 = 149 steps of fading, one short of the 150 frames in 3 s. The two
    // steps after it cross the limit.
    step(138);
    EXPECT_TRUE(ref);
    step(2);
    EXPECT_FALSE(ref) << "removed 3 s after growth ended";
}

TEST_F(ExplosivesTest, AnExplosionAlreadyAtFullSizeNeverGrows) {
    // 6.5 is already past the size of 6 where growth ends, so the first step must go straight to
    // fading without adding 0.1.
    engine.registerTemplate("Big Blast", blastTemplate(6.5f));
    eng::Object* blast = engine.instantiate("Big Blast", {0, 0, 0}, eng::Quat::identity());
    step();
    EXPECT_EQ(blast->transform().localScale().x, 6.5f);
    EXPECT_TRUE(blast->getComponent<game::Explosion>()->fading);
    EXPECT_FALSE(blast->getComponent<eng::CircleCollider2D>()->enabled());
}

class BreakTest : public LevelTest {
public:
    // The scene name is a parameter because a box looks at it to decide whether it is breakable.
    // The default names an ordinary, breakable scene.
    explicit BreakTest(std::string scene = "Objects Test") : LevelTest(kStep, std::move(scene)) {}

    // The tag "Wall" matters to the climbing tests, and the name matters to the break force:
    // "Small Box" gives way at a lower speed than "Crate".
    game::ObjectBreak& crate(const std::string& name = "Crate", Vec2 at = {0.0f, 0.0f}) {
        eng::RigidBody2D& rb = body(name, "Wall", at, {1.0f, 1.0f});
        rb.object().addComponent<eng::SpriteRenderer>().color = {0.5f, 0.3f, 0.1f, 1.0f};
        return rb.object().addComponent<game::ObjectBreak>();
    }
    // A speed of 0 rules out breaking by force, which leaves the other object's tag as the only
    // cause.
    static eng::Collision hit(eng::Object& other, float speed) {
        eng::Collision c = contactWith(other);
        c.relativeVelocity = {0.0f, -speed};
        return c;
    }
};

TEST_F(BreakTest, AHitMustBeFasterThanTheBreakForce) {
    struct Case {
        const char* name;
        float speed;
        bool breaks;
    };
    // The crate holds at exactly 14 and breaks at 14.01, so the comparison is strict. The small
    // box holds at 10 and breaks at 12.
    const Case cases[] = {
        {"Small Box", 12.0f, true}, {"Crate", 12.0f, false}, {"Crate", 14.0f, false}, {"Crate", 14.01f, true},
        {"Small Box", 10.0f, false},
    };
    eng::Object& rock = box("Rock", "Untagged", {30.0f, 0.0f}, {1.0f, 1.0f});
    for (const Case& k : cases) {
        game::ObjectBreak& b = crate(k.name);
        step();
        b.onContactBegin(hit(rock, k.speed));
        EXPECT_EQ(b.fadeColor, k.breaks) << k.name << " at " << k.speed;
        engine.destroy(b.object());
        step();
    }
}

TEST_F(BreakTest, EachHazardBreaksTheBox) {
    for (const char* tag : {"Lava", "Falling Block", "Z Block", "Explosion", "Firewall"}) {
        game::ObjectBreak& b = crate();
        eng::Object& hazard = box(tag, tag, {30.0f, 0.0f}, {1.0f, 1.0f});
        step();
        b.onContactBegin(hit(hazard, 0.0f));
        EXPECT_TRUE(b.shrink) << tag;
        engine.destroy(b.object());
        engine.destroy(hazard);
        step();
    }
    // A spike sets off a bomb but does not break a box, so the two hazard lists must be kept
    // apart.
    game::ObjectBreak& b = crate();
    eng::Object& spike = box("Spike", "Spike", {30.0f, 0.0f}, {1.0f, 1.0f});
    step();
    b.onContactBegin(hit(spike, 0.0f));
    EXPECT_FALSE(b.shrink);
}

// Only a hard hit by a cat body ends the climbing of all nine bodies.
TEST_F(BreakTest, AHardHitByTheCatEndsItsClimbing) {
    std::vector<game::PlayerJump*> jumps;
    for (int i = 0; i < 9; ++i) {
        jumps.push_back(&make(game::names::liquid(i), {40.0f + i, 0.0f}).addComponent<game::PlayerJump>());
        jumps.back()->climbing = true;
    }
    eng::Object& cat = *engine.find("Liquid 3");
    cat.setTag("Player");
    game::ObjectBreak& b = crate();
    step();
    // 5 is below the crate's limit of 14 and leaves the climb alone, while 15 is above it. The hit
    // comes from body 3, yet all nine bodies must stop climbing.
    b.onContactBegin(hit(cat, 5.0f));
    for (auto* j : jumps) EXPECT_TRUE(j->climbing);
    b.onContactBegin(hit(cat, 15.0f));
    for (auto* j : jumps) EXPECT_FALSE(j->climbing);
    EXPECT_TRUE(b.fadeColor);
}

// Breaking: trigger, every axis held, layer 30, white and clear within 20 steps, shrinking by 0.8
// a step except a mirrored axis, and gone 2 s later.
TEST_F(BreakTest, ABreakingBoxFadesShrinksAndGoes) {
    game::ObjectBreak& b = crate();
    eng::Object& o = b.object();
    o.transform().setLocalScale({-1.0f, 2.0f, 1.0f});
    eng::Ref<eng::Object> ref = o.ref();
    eng::Object& lava = box("Lava", "Lava", {30.0f, 0.0f}, {1.0f, 1.0f});
    step();
    b.onContactBegin(hit(lava, 0.0f));
    // These three changes are made inside the contact call, before any step, so the breaking box
    // stops blocking and moving at once.
    EXPECT_TRUE(o.getComponent<eng::BoxCollider2D>()->isTrigger());
    EXPECT_EQ(o.getComponent<eng::RigidBody2D>()->constraints(), eng::Constraints2D::FreezeAll);
    EXPECT_EQ(o.layer(), 30);
    step();
    // One step gives 2.0 * 0.8 = 1.6 on y, while the negative x scale is left as it is.
    EXPECT_FLOAT_EQ(o.transform().localScale().y, 1.6f);
    EXPECT_EQ(o.transform().localScale().x, -1.0f);
    step(19);
    const Color c = o.getComponent<eng::SpriteRenderer>()->color;
    EXPECT_LE(c.a, 0.0f + 1e-5f);
    EXPECT_GE(c.r, 1.0f);
    EXPECT_GE(c.g, 1.0f);
    EXPECT_GE(c.b, 1.0f);
    // Shrinking multiplies, so the scale nears zero without reaching it: after 20 steps z is 0.8
    // to the 20th, about 0.012.
    EXPECT_GT(o.transform().localScale().z, 0.0f);
    // 1 + 19 + 79 = 99 steps, one short of the 100 frames in 2 s.
    step(79);
    EXPECT_TRUE(ref);
    step(2);
    EXPECT_FALSE(ref);
}

TEST(BreakScenes, TheUnbreakableLevels) {
    struct Case {
        const char* scene;
        bool unbreakable;
    };
    // The cases sit on the edges of the ranges: W9 levels 1 to 10, LP1 levels 1 to 30, and LP2
    // from 9 up. A zero, a leading zero or a missing number does not match.
    const Case cases[] = {{"W9L1", true},   {"W9L10", true},  {"W9L11", false}, {"W9L0", false}, {"W9L05", false},
                          {"LP1L1", true},  {"LP1L30", true}, {"LP1L31", false}, {"LP2L9", true}, {"LP2L8", false},
                          {"W1L5", false},  {"W9L", false},   {"Objects 3", false}};
    for (const Case& k : cases) EXPECT_EQ(game::ObjectBreak::unbreakableScene(k.scene), k.unbreakable) << k.scene;
}

class UnbreakableLevel : public BreakTest {
public:
    UnbreakableLevel() : BreakTest("W9L5") {}
};

// In an unbreakable level the box is a plain wall from the first step: nothing breaks it and the
// cat may climb it; a breakable box is no climbing wall.
TEST_F(UnbreakableLevel, TheBoxStaysAndBecomesAClimbableWall) {
    game::ObjectBreak& b = crate();
    // The object is taken before the step because the step removes the ObjectBreak component,
    // after which b must not be used.
    eng::Object& o = b.object();
    step();
    EXPECT_EQ(o.getComponent<game::ObjectBreak>(), nullptr);

    std::vector<game::PlayerJump*> jumps;
    for (int i = 0; i < 9; ++i) jumps.push_back(&make(game::names::liquid(i), {40.0f + i, 0.0f}).addComponent<game::PlayerJump>());
    auto& sense = engine.find("Liquid 0")->addComponent<game::PlayerCollisionControl>();
    step();
    // Cleared after the step, so that only the contact below can set it again.
    for (auto* j : jumps) j->climbAllowed = false;
    sense.onContactBegin(contactWith(o));
    for (auto* j : jumps) EXPECT_TRUE(j->climbAllowed);
}

TEST_F(BreakTest, ABreakableBoxIsNoClimbingWall) {
    game::ObjectBreak& b = crate();
    std::vector<game::PlayerJump*> jumps;
    for (int i = 0; i < 9; ++i) jumps.push_back(&make(game::names::liquid(i), {40.0f + i, 0.0f}).addComponent<game::PlayerJump>());
    auto& sense = engine.find("Liquid 0")->addComponent<game::PlayerCollisionControl>();
    step();
    for (auto* j : jumps) j->climbAllowed = false;
    sense.onContactBegin(contactWith(b.object()));
    for (auto* j : jumps) EXPECT_FALSE(j->climbAllowed);
    // A plain wall then allows climbing through the same sense, which shows that the box was
    // refused for being breakable and not for want of a working contact.
    eng::Object& wall = box("Wall", "Wall", {30.0f, 0.0f}, {1.0f, 1.0f});
    sense.onContactBegin(contactWith(wall));
    for (auto* j : jumps) EXPECT_TRUE(j->climbAllowed);
}

}  // namespace
}  // namespace level_test
