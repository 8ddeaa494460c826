// The jump, its cool-down, sound and lock; the climb; the drive with movement off.
#include <gtest/gtest.h>

#include "tests/cat/cat_fixture.h"

using cat_test::kMass;
using cat_test::Rig;
using game::PlayerJump;
using game::PlayerLiquidControl;

namespace {

std::array<float, 9> verticalVelocities(Rig& rig) {
    std::array<float, 9> v{};
    for (int i = 0; i < 9; ++i) v[i] = rig.rb(i).velocity().y;
    return v;
}

// Calls Jump on all nine and returns each body's change of vertical velocity.
std::array<float, 9> jumpAndMeasure(Rig& rig) {
    auto before = verticalVelocities(rig);
    rig.jumpAll();
    auto after = verticalVelocities(rig);
    for (int i = 0; i < 9; ++i) after[i] -= before[i];
    return after;
}

}  // namespace

TEST(CatJump, APermittedJumpGivesEveryBodyNineImpulsesAndTheCoolDownRefusesTheNextWithinPoint08) {
    cat_test::RigOptions o;
    o.joints = true;
    Rig rig(o);
    rig.frames(10);  // game time 0.156 s: past the first cool-down

    const float full = 9.0f * PlayerJump::jumpForce / kMass;  // the effect of 1.26 of impulse
    for (float dv : jumpAndMeasure(rig)) EXPECT_NEAR(dv, full, 1e-4f);
    const float jumpedAt = rig.jump(0).lastSecThatJumped;

    rig.frames(3);  // 0.047 s later
    for (float dv : jumpAndMeasure(rig)) EXPECT_EQ(dv, 0.0f);

    rig.frames(3);  // 0.094 s after the first jump
    ASSERT_GT(rig.engine().time().time(), jumpedAt + 0.08f);
    for (float dv : jumpAndMeasure(rig)) EXPECT_NEAR(dv, full, 1e-4f);
}

TEST(CatJump, OnlyTheLeadPlaysTheJumpSoundOnceWithAPitchFromOneToOnePointTwo) {
    cat_test::RigOptions o;
    o.audioOnEveryBody = true;
    Rig rig(o);
    rig.frames(10);

    eng::Random expected = rig.engine().random();
    rig.jumpAll();
    const float pitch = rig.body(0).getComponent<eng::AudioSource>()->pitch();
    EXPECT_GE(pitch, 1.0f);
    EXPECT_LE(pitch, 1.2f);
    EXPECT_EQ(pitch, expected.rangeFloat(1.0f, 1.2f));
    // One draw for the nine calls: the source is exactly one draw ahead.
    EXPECT_EQ(expected.value(), eng::Random(rig.engine().random()).value());
    EXPECT_TRUE(rig.body(0).getComponent<eng::AudioSource>()->isPlaying());
    for (int i = 1; i < 9; ++i) EXPECT_FALSE(rig.body(i).getComponent<eng::AudioSource>()->isPlaying()) << i;

    // A refused jump draws no pitch and leaves the sound alone.
    eng::Random unchanged = rig.engine().random();
    rig.frame();
    rig.jumpAll();
    EXPECT_EQ(unchanged.value(), eng::Random(rig.engine().random()).value());
}

TEST(CatJump, EveryJumpCallStartsTheLockThatClearsAllNineEntriesOneFrameLater) {
    Rig rig;
    rig.frames(10);
    auto& entries = rig.controls().takeJumpCommand;

    entries.fill(true);
    rig.jumpAll();
    for (bool e : entries) EXPECT_TRUE(e) << "the lock waits 0.001 s";
    rig.frame();
    for (bool e : entries) EXPECT_FALSE(e);

    // Within the cool-down the bodies refuse the jump, but each call still locks.
    entries.fill(true);
    rig.jumpAll();
    rig.frame();
    for (bool e : entries) EXPECT_FALSE(e);
}

TEST(CatDrive, ClimbAndDriveForcesPerPhysicsStep) {
    // Change of each body's velocity per physics step, for flags set on all nine.
    struct Case {
        const char* name;
        bool movementAllowed, goLeft, goRight, isSteam, climbAllowed, climbing;
        eng::Vec2 perStep;
    };
    const float dt = 0.02f;
    const float g = PlayerLiquidControl::extraGravity * dt / kMass;  // 0.05
    const float climb = 9.0f * PlayerJump::climbForce / kMass;       // 0.45
    const Case cases[] = {
        {"at rest", true, false, false, false, false, false, {0.0f, -g}},
        {"climbing", true, false, false, false, true, true, {0.0f, climb - g}},
        {"held jump without a wall", true, false, false, false, false, true, {0.0f, -g}},
        {"wall without a held jump", true, false, false, false, true, false, {0.0f, -g}},
        {"right", true, false, true, false, false, false, {2.0f * dt / kMass, -g}},
        {"left and right", true, true, true, false, false, false, {0.0f, -g}},
        {"steam", true, false, true, true, false, false, {0.25f * dt / kMass, 2.5f * dt / kMass - g}},
        {"movement off", false, true, false, true, false, false, {0.0f, -g}},
        {"movement off, climbing", false, false, false, false, true, true, {0.0f, climb - g}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cat_test::RigOptions o;
        o.colorLerper = false;  // the drive stays at the form's value
        Rig rig(o);
        auto& probe = rig.body(0).addComponent<cat_test::Probe>();
        rig.frames(10);
        rig.setAll(&PlayerLiquidControl::movementAllowed, c.movementAllowed);
        rig.setAll(&PlayerLiquidControl::goLeft, c.goLeft);
        rig.setAll(&PlayerLiquidControl::goRight, c.goRight);
        rig.setAll(&PlayerLiquidControl::isSteam, c.isSteam);
        rig.setAllJump(&PlayerJump::climbAllowed, c.climbAllowed);
        rig.setAllJump(&PlayerJump::climbing, c.climbing);
        rig.frame();  // the form step takes the flags
        std::array<eng::Vec2, 9> before;
        for (int i = 0; i < 9; ++i) before[i] = rig.rb(i).velocity();
        const int steps0 = probe.steps;
        rig.frames(8);
        const float n = static_cast<float>(probe.steps - steps0);
        ASSERT_GT(n, 4.0f);
        for (int i = 0; i < 9; ++i) {
            eng::Vec2 dv = rig.rb(i).velocity() - before[i];
            EXPECT_NEAR(dv.x, n * c.perStep.x, 1e-4f) << "body " << i;
            EXPECT_NEAR(dv.y, n * c.perStep.y, 1e-4f) << "body " << i;
        }
    }
}
