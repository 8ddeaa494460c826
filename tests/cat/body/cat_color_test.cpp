// The colour step on the one shared colour, stepped by all nine bodies each tick; the feature sizes
// and the drive it restores.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/cat/cat_fixture.h"

using cat_test::kFrame;
using cat_test::Rig;
using game::PlayerLiquidControl;

namespace {

constexpr double kDelta = kFrame;  // the frame time the colour step reads

// After one tick: target + (start - target) * keep for each component.
eng::Color expectedAfter(eng::Color start, eng::Color target, double keep) {
    auto c = [&](float s, float t) { return static_cast<float>(t + (s - t) * keep); };
    return {c(start.r, target.r), c(start.g, target.g), c(start.b, target.b), c(start.a, target.a)};
}

void expectNear(eng::Color a, eng::Color b, float tol) {
    EXPECT_NEAR(a.r, b.r, tol);
    EXPECT_NEAR(a.g, b.g, tol);
    EXPECT_NEAR(a.b, b.b, tol);
    EXPECT_NEAR(a.a, b.a, tol);
}

}  // namespace

TEST(CatColor, OneTickMovesTheSharedColourNineStepsTowardTheTarget) {
    struct Case {
        const char* name;
        int scaleFeatures;
        double keepPerBody;  // what one body's step leaves of the distance to the target
    };
    const double slow = 1.0 - 0.4 * kDelta, fast = 1.0 - 0.8 * kDelta;
    const Case cases[] = {
        {"features off: one step per body", 0, slow},
        {"features back: a second step per body", 1, slow * fast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.frames(2);
        const eng::Color start{0.1f, 0.9f, 0.95f, 0.5f};  // blue well above the target's
        rig.lerper()->material().setColor(start);
        rig.lerpAll(PlayerLiquidControl::defaultColor, c.scaleFeatures);
        rig.frame();
        expectNear(rig.sharedColor(), expectedAfter(start, Rig::kDefault, std::pow(c.keepPerBody, 9)), 1e-6f);
        // Each body's sprite took the colour its own step wrote: the last one the shared colour.
        EXPECT_EQ(rig.sprite(8).color, rig.sharedColor());
        EXPECT_NE(rig.sprite(0).color, rig.sharedColor());
    }
}

TEST(CatColor, WhileAHitFlashShowsNothingChangesButTheSteamDrive) {
    Rig rig;
    rig.frames(2);
    auto* tailSprite = rig.feature("Tail").getComponent<eng::SpriteRenderer>();
    tailSprite->color = eng::Color::red();
    const eng::Color start{0.3f, 0.3f, 0.3f, 1.0f};
    rig.lerper()->material().setColor(start);
    for (int i = 0; i < 9; ++i) rig.sprite(i).color = start;

    // Leaving the steam blob look while the flash shows: only the drive creeps up, by 0.02 x frame time.
    rig.lerpAll(Rig::kSteamMeta, 0);
    rig.lerpAll(PlayerLiquidControl::defaultColor, 1);
    for (int i = 0; i < 9; ++i) rig.plc(i).speed = 0.25f;
    PlayerLiquidControl::damageAnimationPlaying = true;
    rig.frames(10);
    PlayerLiquidControl::damageAnimationPlaying = false;

    EXPECT_EQ(rig.sharedColor(), start);
    EXPECT_EQ(tailSprite->color, eng::Color::red());
    EXPECT_EQ(rig.feature("Tail").transform().localScale(), eng::Vec3(0.4f, 0.4f, 0.4f));
    EXPECT_EQ(rig.feature("Ear Right").transform().localScale(), eng::Vec3(22.0f, 22.0f, 1.0f));
    float expected = 0.25f;
    for (int k = 0; k < 10; ++k) expected += 0.02f * static_cast<float>(kDelta);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(rig.sprite(i).color, start) << i;
        EXPECT_EQ(rig.plc(i).speed, expected) << i;
    }
}

TEST(CatColor, TicksUntilTheDriveIsBackAtTwoAfterEachForm) {
    struct Case {
        const char* name;
        eng::Color formColor;
        float formSpeed;
        int ticksToTwo;
    };
    // Back from the steam blob look the drive climbs by 0.02 a tick: 88 ticks take 0.25 past 2,
    // the 89th sets it to 2. Every other form gives the drive back on the first tick.
    const Case cases[] = {
        {"steam, blob look", Rig::kSteamMeta, 0.25f, 89},
        {"steam, plain look", Rig::kSteam, 0.25f, 1},
        {"liquid, blob look", Rig::kLiquidMeta, 5.5f, 1},
        {"liquid, plain look", Rig::kLiquid, 5.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.frames(2);
        rig.lerpAll(c.formColor, 0);
        rig.frame();
        rig.lerpAll(PlayerLiquidControl::defaultColor, 1);
        for (int i = 0; i < 9; ++i) rig.plc(i).speed = c.formSpeed;
        float climbing = c.formSpeed;  // the same sums in single precision
        int ticks = 0;
        while (rig.plc(0).speed != 2.0f && ticks < 200) {
            rig.frame();
            ++ticks;
            climbing += 0.02f;
            if (c.ticksToTwo > 1 && ticks < c.ticksToTwo) { EXPECT_EQ(rig.plc(0).speed, climbing) << ticks; }
        }
        EXPECT_EQ(ticks, c.ticksToTwo);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(rig.plc(i).speed, 2.0f) << i;
    }
}

TEST(CatColor, FeaturesVanishAtOnceAndGrowBackNineStepsATick) {
    Rig rig;
    rig.frames(2);
    eng::Object& tail = rig.feature("Tail");
    eng::Object& ear = rig.feature("Ear Left");

    rig.lerpAll(Rig::kLiquid, 0);
    rig.frame();
    EXPECT_EQ(tail.transform().localScale(), eng::Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(ear.transform().localScale(), eng::Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(rig.feature("Ear Right").transform().localScale(), eng::Vec3(0.0f, 0.0f, 0.0f));

    rig.lerpAll(PlayerLiquidControl::defaultColor, 1);
    rig.frame();
    const float grown = static_cast<float>(1.0 - std::pow(1.0 - 0.8 * kDelta, 9));
    const eng::Vec3 t = tail.transform().localScale(), e = ear.transform().localScale();
    EXPECT_NEAR(t.x, 0.4f * grown, 1e-6f);
    EXPECT_NEAR(t.z, 0.4f * grown, 1e-6f);
    EXPECT_NEAR(e.x, 22.0f * grown, 2e-5f);
    EXPECT_NEAR(e.z, 1.0f * grown, 1e-6f);
    EXPECT_EQ(tail.getComponent<eng::SpriteRenderer>()->color, eng::Color::white());
}
