// The cat's start: the spread, the class-wide state a new level starts from, the face per scene.
#include <gtest/gtest.h>

#include <optional>

#include "tests/cat/cat_fixture.h"
#include "tests/support/harness.h"

using cat_test::kMass;
using cat_test::Rig;
using game::PlayerLiquidControl;

TEST(CatStart, BodiesZeroToSevenGetNineTimesTheirSpreadImpulseAndBodyEightNone) {
    Rig rig;
    rig.frame(0.001);  // the starts run; no physics step is due yet
    // The impulses cancel in pairs (0 with 1, 2 with 3, 4 with 7, 5 with 6), so the spread pushes
    // the bodies apart without moving the cat as a whole. Body 0, for example, ends at 9 * 0.1 /
    // kMass along x.
    const eng::Vec2 table[8] = {{0.1f, 0.0f},  {-0.1f, 0.0f}, {0.0f, 0.1f},  {0.0f, -0.1f},
                                {0.1f, 0.1f},  {0.1f, -0.1f}, {-0.1f, 0.1f}, {-0.1f, -0.1f}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(rig.rb(i).velocity().x, 9.0f * table[i].x / kMass, 1e-5f);
        EXPECT_NEAR(rig.rb(i).velocity().y, 9.0f * table[i].y / kMass, 1e-5f);
    }
    EXPECT_EQ(rig.rb(8).velocity(), eng::Vec2(0.0f, 0.0f));
}

TEST(CatStart, ABodysCreationResetsTheClassWideStateAnEarlierLevelLeftBehind) {
    // An earlier level left the drive lowered, a hit flash showing and another colour behind.
    PlayerLiquidControl::defaultSpeed = 1.0f;
    // These values must be written before the Rig exists, because creating the bodies is what
    // resets them.
    PlayerLiquidControl::damageAnimationPlaying = true;
    PlayerLiquidControl::previousColor = eng::Color::red();
    Rig rig;  // the bodies are created
    EXPECT_EQ(PlayerLiquidControl::defaultSpeed, 2.0f);
    EXPECT_FALSE(PlayerLiquidControl::damageAnimationPlaying);
    // The fixture colours each sprite kDefault before it adds PlayerLiquidControl, so the default
    // colour can be taken from the body.
    EXPECT_EQ(PlayerLiquidControl::defaultColor, Rig::kDefault);
    EXPECT_EQ(PlayerLiquidControl::previousColor, Rig::kDefault);
    rig.frames(2);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(rig.plc(i).speed, 2.0f) << i;
}

TEST(CatStart, TheFaceFadesOnlyInTheDimLevels) {
    struct Case {
        const char* scene;
        // No value means that the scene leaves the face alone, so the check falls back to the
        // alpha of 1 set below.
        std::optional<float> alpha;
    };
    // In the W9 rows the alpha falls from 0.9 at level 2 to 0 at level 10, while the LP2 rows are
    // at 0 from level 1. W9L1 and LP2L11 lie just outside the two ranges.
    const Case cases[] = {{"W9L2", 0.9f},  {"W9L5", 0.6f},  {"W9L9", 0.2f},     {"W9L10", 0.0f},
                          {"LP2L1", 0.0f}, {"LP2L4", 0.0f}, {"LP2L10", 0.0f},   {"W8L3", std::nullopt},
                          {"W9L1", std::nullopt}, {"LP2L11", std::nullopt}, {"Game", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        cat_test::RigOptions o;
        o.scene = c.scene;
        Rig rig(o);
        auto* face = rig.feature("Face").getComponent<eng::SpriteRenderer>();
        // Set before the first frame, so the start finds this colour. Three different channel
        // values show that nothing but the alpha is changed.
        face->color = {0.2f, 0.3f, 0.4f, 1.0f};
        rig.frame();
        EXPECT_EQ(face->color.r, 0.2f);
        EXPECT_EQ(face->color.g, 0.3f);
        EXPECT_EQ(face->color.b, 0.4f);
        EXPECT_EQ(face->color.a, c.alpha.value_or(1.0f));
    }
}

TEST(CatStart, WithoutAColorLerperTheColourStepChangesNothing) {
    // Created before the Rig so that exceptions from the cat's creation and start are counted as
    // well.
    testing_support::LogCapture log;
    cat_test::RigOptions o;
    o.colorLerper = false;
    Rig rig(o);
    rig.frames(2);
    rig.lerpAll(Rig::kLiquid, 0);
    // 0.5 is no form's drive, so any write by the colour step or the form step would show. The cat
    // stays normal, and the form step leaves the drive alone.
    for (int i = 0; i < 9; ++i) rig.plc(i).speed = 0.5f;
    rig.frames(5);
    EXPECT_EQ(rig.feature("Tail").transform().localScale(), eng::Vec3(0.4f, 0.4f, 0.4f));
    EXPECT_EQ(rig.feature("Ear Left").transform().localScale(), eng::Vec3(22.0f, 22.0f, 1.0f));
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(rig.sprite(i).color, Rig::kDefault) << i;
        EXPECT_EQ(rig.plc(i).speed, 0.5f) << i;
    }
    EXPECT_EQ(log.count(eng::LogKind::Exception), 0u);
}
