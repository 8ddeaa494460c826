// The form step: radius, joint distance, drive, collision detection and the allowed flags of each
// form; the liquid entry's downward impulse and its sounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/cat/cat_fixture.h"

using cat_test::kMass;
using cat_test::Rig;
using eng::CollisionDetection;
using game::PlayerLiquidControl;

namespace {

// The form the cat already holds before a case sets its own flags. It matters because the same
// pair of flags can lead to different forms: with both set, a steam cat stays steam while a normal
// cat turns liquid.
enum class From { Normal, Liquid, Steam };

// Leaves the flag of the starting form set, so the caller has to overwrite both flags afterwards.
// For Normal it sets nothing and just runs the two frames.
void enter(Rig& rig, From from) {
    if (from == From::Liquid) rig.setAll(&PlayerLiquidControl::isLiquid, true);
    if (from == From::Steam) rig.setAll(&PlayerLiquidControl::isSteam, true);
    rig.frames(2);
}

}  // namespace

TEST(CatForm, EachFormSetsRadiusDistanceDriveDetectionAndAllowedFlags) {
    struct Case {
        const char* name;
        From from;
        bool isLiquid, isSteam;
        float radius, distance, speed;
        CollisionDetection detection;
        bool liquidAllowed, steamAllowed;
    };
    const auto D = CollisionDetection::Discrete;
    const auto C = CollisionDetection::Continuous;
    // Both flags together keep the form already held, and from normal they give liquid. The last
    // two rows show that leaving a form restores radius, distance, detection and allowed flags but
    // not the drive: after liquid the speed stays 5.5, after steam 0.25, where a cat that was
    // normal throughout has 2.
    const Case cases[] = {
        {"normal", From::Normal, false, false, 3.0f, 0.2f, 2.0f, D, true, true},
        {"liquid", From::Normal, true, false, 0.9f, 0.5f, 5.5f, C, true, false},
        {"steam", From::Normal, false, true, 3.0f, 0.35f, 0.25f, D, false, true},
        {"both flags from normal: liquid", From::Normal, true, true, 0.9f, 0.5f, 5.5f, C, true, false},
        {"both flags from liquid: liquid", From::Liquid, true, true, 0.9f, 0.5f, 5.5f, C, true, false},
        {"both flags from steam: steam", From::Steam, true, true, 3.0f, 0.35f, 0.25f, D, false, true},
        {"liquid left", From::Liquid, false, false, 3.0f, 0.2f, 5.5f, D, true, true},
        {"steam left", From::Steam, false, false, 3.0f, 0.2f, 0.25f, D, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cat_test::RigOptions o;
        o.joints = true;
        o.colorLerper = false;  // only the form step writes the drive
        Rig rig(o);
        rig.frames(2);
        enter(rig, c.from);
        // Both flags are written in every case, so the "left" rows clear here what enter() set,
        // and the two frames that follow let the form step see the change.
        rig.setAll(&PlayerLiquidControl::isLiquid, c.isLiquid);
        rig.setAll(&PlayerLiquidControl::isSteam, c.isSteam);
        rig.frames(2);
        for (int i = 0; i < 9; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rig.collider(i).radius(), c.radius);
            // The fixture gives joints to bodies 1 to 8, which hang on body 0, so the lead has
            // none to check.
            if (i > 0) { EXPECT_EQ(rig.joint(i)->distance(), c.distance); }
            EXPECT_EQ(rig.plc(i).speed, c.speed);
            EXPECT_EQ(rig.rb(i).collisionDetection(), c.detection);
            EXPECT_EQ(rig.plc(i).liquidAllowed, c.liquidAllowed);
            EXPECT_EQ(rig.plc(i).steamAllowed, c.steamAllowed);
        }
    }
}

TEST(CatForm, LiquidEntryGivesOneDownwardImpulseAndOnlyANormalFrameArmsTheNext) {
    Rig rig;
    rig.engine().time().setFixedDeltaTime(100.0f);  // no physics step: velocities change only by impulses
    rig.frames(2);
    auto vy = [&](int i) { return rig.rb(i).velocity().y; };
    std::array<float, 9> base{};
    // The start has already given most bodies a spread velocity of their own, so each change is
    // measured against that body's own baseline.
    for (int i = 0; i < 9; ++i) base[i] = vy(i);
    // An impulse divided by the mass is the change of velocity, which is the unit the checks below
    // compare.
    const float slam = PlayerLiquidControl::liquidPower / kMass;

    rig.setAll(&PlayerLiquidControl::isLiquid, true);
    rig.frame();
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(vy(i) - base[i], -slam, 1e-5f) << i;
    rig.frames(3);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(vy(i) - base[i], -slam, 1e-5f) << "held liquid: " << i;

    // Left and entered again with no normal frame seen between (movement was off): no impulse.
    rig.setAll(&PlayerLiquidControl::movementAllowed, false);
    // The flag goes off and on while movement is disallowed, so the frame between does not count
    // as a normal one and the total stays at one slam.
    rig.setAll(&PlayerLiquidControl::isLiquid, false);
    rig.frame();
    rig.setAll(&PlayerLiquidControl::movementAllowed, true);
    rig.setAll(&PlayerLiquidControl::isLiquid, true);
    rig.frame();
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(vy(i) - base[i], -slam, 1e-5f) << "re-entry: " << i;

    // One normal frame arms it again.
    rig.setAll(&PlayerLiquidControl::isLiquid, false);
    // Movement is allowed here, so this frame counts as normal. The baseline is not taken again,
    // which is why the next check expects two slams in total.
    rig.frame();
    rig.setAll(&PlayerLiquidControl::isLiquid, true);
    rig.frame();
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(vy(i) - base[i], -2.0f * slam, 1e-5f) << "armed again: " << i;
}

TEST(CatForm, TheWaterSoundWaitsForAFreePlayerSourceAndPlaysOncePerEntry) {
    Rig rig;
    rig.frames(2);
    eng::AudioSource& audio = rig.playerAudio();
    // The clip lasts 5 s, far longer than the three frames below, so the source is still busy when
    // they end.
    audio.setClip(rig.longClip);  // a hurt sound is playing
    audio.play();

    rig.setAll(&PlayerLiquidControl::isLiquid, true);
    rig.frames(3);
    EXPECT_EQ(audio.clip(), rig.longClip);
    EXPECT_TRUE(rig.plc(0).playSFX) << "the sound is still due";

    // Frees the source. One further frame is enough for the sound that was held back to start.
    audio.stop();
    rig.frame();
    ASSERT_TRUE(audio.isPlaying());
    // The number counts from 1 and the array from 0, so number 1 picks water[0] and number 7 picks
    // water[6]. The two asserts keep the index inside the array.
    const int n = static_cast<int>(rig.plc(0).playSFXnum);
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 7);
    EXPECT_EQ(audio.clip(), rig.water[n - 1]);
    EXPECT_FALSE(rig.plc(0).playSFX);

    // The cat is still liquid here, so a silent source shows that the entry, not the held form,
    // triggers the sound.
    audio.stop();
    rig.frames(3);
    EXPECT_FALSE(audio.isPlaying()) << "one water sound per liquid entry";
}

TEST(CatForm, TheSteamSoundPlaysOnceOnEntry) {
    Rig rig;
    rig.frames(2);
    eng::AudioSource& audio = rig.playerAudio();
    rig.setAll(&PlayerLiquidControl::isSteam, true);
    rig.frame();
    EXPECT_EQ(audio.clip(), rig.steam);
    EXPECT_TRUE(audio.isPlaying());
    // Stopping the source by hand while the steam flag stays set would expose a sound that
    // restarts on every steam frame.
    audio.stop();
    rig.frames(3);
    EXPECT_FALSE(audio.isPlaying());
}
