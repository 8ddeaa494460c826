// The link between the shared colour and the blob effect, and the stop of a released direction.
#include <gtest/gtest.h>

#include "game/cat/body/player_metaball_color_setup.h"
#include "game/presentation/camera/metaball_effect.h"
#include "tests/cat/cat_fixture.h"
#include "tests/support/harness.h"

using cat_test::Rig;

TEST(CatBlob, TheSetupWhitensTheSharedColourAndHandsItsMaterialToTheBlobEffect) {
    Rig rig;
    rig.lerper()->object().addComponent<game::PlayerMetaballColorSetup>();
    auto& effect = rig.engine().createObject("Metaball Camera").addComponent<game::MetaballEffect>();
    rig.frame(0.001);  // the starts run; no colour tick is due yet
    EXPECT_EQ(rig.sharedColor(), eng::Color::white());
    // Must be fatal: the next line and the later checks dereference the material.
    ASSERT_TRUE(effect.CutOutMaterial);
    // Compares addresses, because the effect must hold the very material the colour step writes
    // to. An equal copy would pass a colour check now and miss every later recolouring.
    EXPECT_EQ(effect.CutOutMaterial.get(), &rig.lerper()->material());

    rig.frames(3);  // the colour steps recolour the blob through the same material
    EXPECT_NE(effect.CutOutMaterial->color(), eng::Color::white());
    EXPECT_EQ(effect.CutOutMaterial->color(), rig.sharedColor());
}

TEST(CatBlob, WithoutTheBlobCameraTheSetupReportsItAndTheCatStillRuns) {
    testing_support::LogCapture log;
    Rig rig;
    rig.lerper()->object().addComponent<game::PlayerMetaballColorSetup>();
    rig.frames(3);
    // Exactly one line after three frames: the failed lookup is not reported again each frame.
    EXPECT_EQ(log.count("Metaball Camera"), 1u);
    EXPECT_NE(rig.sharedColor(), eng::Color::white()) << "the colour step goes on";
}

TEST(CatBlob, AMissingLerperSpriteOrEffectIsOneLineNamingItAndNoFailure) {
    struct Case {
        bool lerper, lerperSprite, camera;
        const char* line;
    };
    // The rows follow the chain of lookups, each breaking it one link further on: the lerper
    // object, its sprite, then the effect on the camera object.
    const Case cases[] = {
        {false, false, true, "the scene has no object \"Color Lerper\"."},
        {true, false, true, "the object \"Color Lerper\" has no SpriteRenderer."},
        {true, true, true, "the object \"Metaball Camera\" has no MetaballEffect."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        cat_test::RigOptions options;
        options.colorLerper = c.lerper && c.lerperSprite;
        Rig rig(options);
        // The rig was built without its lerper here, so this bare object is the only one of that
        // name.
        if (c.lerper && !c.lerperSprite) rig.engine().createObject("Color Lerper");
        if (c.camera) rig.engine().createObject("Metaball Camera");
        // Opened after the scene is built, so only lines from the set-up count toward the single
        // one expected.
        testing_support::LogCapture log;
        rig.engine().createObject("Setup").addComponent<game::PlayerMetaballColorSetup>();
        rig.frames(2);
        EXPECT_EQ(log.count(std::string(" on \"Setup\": ") + c.line), 1u);
        EXPECT_EQ(log.lines.size(), 1u) << "one line, and the rest of the set-up is skipped quietly";
    }
}

TEST(CatDrive, AReleasedDirectionStopsTheHorizontalMotionOfAllNine) {
    for (bool leadHasBody : {true, false}) {
        SCOPED_TRACE(leadHasBody);
        Rig rig;
        rig.frames(2);
        // Each body gets its own velocity, such as (4, -5) for body 3, so a value copied from
        // another body would show.
        for (int i = 0; i < 9; ++i) rig.rb(i).setVelocity({1.0f + i, -2.0f - i});
        if (!leadHasBody) {
            rig.engine().destroy(rig.rb(0));
            // The removal needs a frame to take effect before StopLeft runs.
            rig.frame(0.001);
        }
        rig.plc(5).StopLeft();
        for (int i = leadHasBody ? 0 : 1; i < 9; ++i) {
            // The call on body 5 stops all nine only while body 0 has its rigid body. Without it
            // nothing changes, so body 3 keeps x = 4. The vertical speed is left alone either way.
            EXPECT_EQ(rig.rb(i).velocity().x, leadHasBody ? 0.0f : 1.0f + i) << i;
            EXPECT_EQ(rig.rb(i).velocity().y, -2.0f - i) << i;
        }
    }
}
