// The three camera set-ups of the level camera and the background ramp trigger.
#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/render/post/post_effects.h"
#include "game/presentation/camera/background_color_changer.h"
#include "game/presentation/camera/lp2_camera.h"
#include "game/presentation/camera/main_camera.h"
#include "game/presentation/camera/main_camera_lp1.h"
#include "tests/presentation/camera/level_rig.h"

using namespace camera_test;

namespace {

enum class CameraSetUp { Main, LP1, LP2 };

// Adds exactly one of the three scripts, so one test body can run against each set-up.
void addSetup(eng::Object& o, CameraSetUp s) {
    if (s == CameraSetUp::Main) o.addComponent<game::MainCamera>();
    if (s == CameraSetUp::LP1) o.addComponent<game::MainCameraLP1>();
    if (s == CameraSetUp::LP2) o.addComponent<game::LP2Camera>();
}

}  // namespace

TEST(CameraSetup, EverySetUpSetsTheListenerFromTheStoredMainVolume) {
    struct Case {
        // The stored volume is a percentage: 55 gives 0.55. An absent volume reads as 0 and
        // silences the game, whereas an absent mute means not muted. Only the value 1 mutes, so
        // mute 2 with volume 30 still gives 0.3.
        int volume, mute;  // -1: absent
        float listener;
    } cases[] = {{55, 0, 0.55f}, {100, -1, 1.0f}, {55, 1, 0.0f}, {-1, 0, 0.0f}, {30, 2, 0.3f}};
    for (CameraSetUp s : {CameraSetUp::Main, CameraSetUp::LP1, CameraSetUp::LP2})
        for (const Case& c : cases) {
            SCOPED_TRACE("set-up " + std::to_string(static_cast<int>(s)) + ", volume " + std::to_string(c.volume) +
                         ", mute " + std::to_string(c.mute));
            LevelRig rig;
            // No case expects 0.8, so a set-up that left the listener alone would fail in every
            // row.
            rig.audio().setListenerVolume(0.8f);
            rig.set("UseMetaballs", 1);
            if (c.volume >= 0) rig.set("MainVolumeSetting", c.volume);
            if (c.mute >= 0) rig.set("MuteSetting", c.mute);
            rig.load("W2L4", [&](eng::Engine& e) { addSetup(addMainCamera(e).object(), s); });
            rig.frames(1);
            EXPECT_EQ(rig.audio().listenerVolume(), c.listener);
        }
}

TEST(CameraSetup, MainLevelsTakeTheWorldNineBackgroundsAndTheSetUpLeavesExceptInTheLastLevel) {
    // The colour expected wherever the script has no background of its own to set.
    const eng::Color designed{0.2f, 0.2f, 0.3f, 1};
    struct Case {
        const char* scene;
        eng::Color background;
        // Whether the script is still on the camera after one frame. It removes itself once its
        // work is done, except in W9L10, which also gets black instead of dark grey. W9L11 shows
        // that a name merely starting like a world nine level is not enough.
        bool stays;
    } cases[] = {{"W9L1", {0.15f, 0.15f, 0.15f, 1}, false}, {"W9L4", {0.15f, 0.15f, 0.15f, 1}, false},
                 {"W9L9", {0.15f, 0.15f, 0.15f, 1}, false}, {"W9L10", {0, 0, 0, 1}, true},
                 {"W3L2", designed, false},                  {"W9L11", designed, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        LevelRig rig;
        rig.set("UseMetaballs", 1);
        rig.load(c.scene, [](eng::Engine& e) { addMainCamera(e).object().addComponent<game::MainCamera>(); });
        rig.frames(1);
        eng::Object* cam = rig.find("Main Camera");
        EXPECT_EQ(cam->getComponent<eng::Camera>()->backgroundColor, c.background);
        EXPECT_EQ(cam->getComponent<game::MainCamera>() != nullptr, c.stays);
    }
}

TEST(CameraSetup, MainCameraRemovesWhatTheGraphicsSettingsSwitchedOff) {
    // Each row gives the stored settings, the fog objects placed in the scene, and what should be
    // left after one frame. An absent setting counts as switched off, so the second and third rows
    // expect the same.
    struct Case {
        int metaballs, fog, bloom;  // -1: absent
        bool fog1, fog2;           // in the scene
        bool blobKept, fog1Kept, fog2Kept, bloomKept;
    } cases[] = {
        {1, 1, 1, true, true, true, true, true, true},
        {0, 0, 0, true, true, false, false, false, false},
        {-1, -1, -1, true, true, false, false, false, false},
        {1, 0, 1, false, true, true, false, true, true},  // no "Fog 1": "Fog 2" stays
        {1, 0, 1, true, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("metaballs " + std::to_string(c.metaballs) + ", fog " + std::to_string(c.fog) + ", bloom " +
                     std::to_string(c.bloom) + ", fog 1 " + std::to_string(c.fog1));
        LevelRig rig;
        if (c.metaballs >= 0) rig.set("UseMetaballs", c.metaballs);
        if (c.fog >= 0) rig.set("FogSetting", c.fog);
        if (c.bloom >= 0) rig.set("BloomSetting", c.bloom);
        rig.load("W5L5", [&](eng::Engine& e) {
            eng::Object& cam = addMainCamera(e).object();
            cam.addComponent<eng::Bloom>();
            cam.addComponent<game::MainCamera>();
            addBlobCamera(e);
            // The two fog objects are created independently because removal hinges on "Fog 1":
            // with fog off and no "Fog 1" in the scene, "Fog 2" stays.
            if (c.fog1) e.createObject("Fog 1");
            if (c.fog2) e.createObject("Fog 2");
        });
        rig.frames(1);
        auto* cam = rig.find("Main Camera")->getComponent<eng::Camera>();
        EXPECT_EQ(rig.find("Metaball Camera") != nullptr, c.blobKept);
        EXPECT_EQ(rig.find("Fog 1") != nullptr, c.fog1Kept);
        EXPECT_EQ(rig.find("Fog 2") != nullptr, c.fog2Kept);
        EXPECT_EQ(rig.find("Main Camera")->getComponent<eng::Bloom>() != nullptr, c.bloomKept);
        // With the blob camera kept, the main camera leaves out layer 8 by clearing bit 8 of its
        // mask. Without it the mask is -1, all bits set, so that the main camera draws that layer
        // itself.
        EXPECT_EQ(cam->cullingMask, c.blobKept ? ~(1 << 8) : -1);
        EXPECT_EQ(cam->clearFlags, eng::CameraClear::SolidColor);
    }
}

TEST(CameraSetup, ThePackCameraRemovesEachSwitchedOffEffectOnItsOwnAndLeaves) {
    // Counts through all eight on/off combinations, one bit for each effect: 5 is binary 101,
    // vignette and shafts kept and bloom removed. An effect tied to another one's setting would
    // fail in some round.
    for (int bits = 0; bits < 8; ++bits) {
        bool vignette = bits & 1, bloom = bits & 2, shafts = bits & 4;
        SCOPED_TRACE(bits);
        LevelRig rig;
        // The first two effects are switched off by a stored 0 and the sun shafts by a missing
        // key, so both ways of being off are covered.
        rig.set("CompanionVignetteSetting", vignette);
        rig.set("CompanionBloomSetting", bloom);
        if (shafts) rig.set("CompanionSunShaftSetting", 1);  // absent otherwise
        rig.load("LP1L4", [](eng::Engine& e) {
            eng::Object& cam = addMainCamera(e).object();
            cam.addComponent<eng::VignetteAndChromaticAberration>();
            cam.addComponent<eng::Bloom>();
            cam.addComponent<eng::SunShafts>();
            cam.addComponent<game::MainCameraLP1>();
        });
        rig.frames(1);
        eng::Object* cam = rig.find("Main Camera");
        EXPECT_EQ(cam->getComponent<eng::VignetteAndChromaticAberration>() != nullptr, vignette);
        EXPECT_EQ(cam->getComponent<eng::Bloom>() != nullptr, bloom);
        EXPECT_EQ(cam->getComponent<eng::SunShafts>() != nullptr, shafts);
        // This set-up is finished after one frame and takes itself off the camera, whatever was
        // kept.
        EXPECT_EQ(cam->getComponent<game::MainCameraLP1>(), nullptr);
    }
    LevelRig rig;
    rig.load("LP2L5", [](eng::Engine& e) { addMainCamera(e).object().addComponent<game::LP2Camera>(); });
    rig.frames(2);
    // The second pack's script is the one that stays, still there after two frames.
    EXPECT_NE(rig.find("Main Camera")->getComponent<game::LP2Camera>(), nullptr);
}

TEST(BackgroundRamp, TheFirstBodyToEnterReddensTheBlobBackgroundOneStepAFrame) {
    LevelRig rig;
    game::BackgroundColorChanger* ramp = nullptr;
    eng::Collider *cat = nullptr, *crate = nullptr;
    rig.load("W4L4", [&](eng::Engine& e) {
        addMainCamera(e);
        // The starting red of 0.1 is what the expected values below count from. Green, blue and
        // alpha are there to show that the ramp leaves them alone.
        addBlobCamera(e, {0.1f, 0.2f, 0.3f, 0});
        ramp = &e.createObject("Ramp").addComponent<game::BackgroundColorChanger>();
        eng::Object& body = e.createObject("Liquid 3");
        body.setTag("Player");
        cat = &body.addComponent<eng::CircleCollider2D>();
        crate = &e.createObject("Crate").addComponent<eng::CircleCollider2D>();
    });
    auto* blob = rig.find("Metaball Camera")->getComponent<eng::Camera>();
    rig.frames(1);
    // The triggers are called directly, so the bodies need no positions or movement. The crate
    // carries no "Player" tag, and three frames later the red is still at its start.
    ramp->onTriggerBegin(*crate);  // another tag does not start it
    rig.frames(3);
    EXPECT_EQ(blob->backgroundColor.r, 0.1f);

    ramp->onTriggerBegin(*cat);
    EXPECT_NEAR(blob->backgroundColor.r, 0.101f, 1e-6f) << "the first step falls in the entry frame";
    rig.frames(1);
    EXPECT_NEAR(blob->backgroundColor.r, 0.102f, 1e-6f) << "one step a frame below 100 frames a second";
    ramp->onTriggerBegin(*cat);  // later entries change nothing
    // Steps of 0.001 need 300 to get from 0.1 to 0.4. Running 400 more frames goes well past that,
    // so the check below proves that the ramp stops at its end value. The repeated entry must
    // neither restart it nor double its speed.
    rig.frames(400);
    EXPECT_NEAR(blob->backgroundColor.r, 0.4f, 1e-5f);
    EXPECT_EQ(blob->backgroundColor.g, 0.2f);
    EXPECT_EQ(blob->backgroundColor.b, 0.3f);
    EXPECT_EQ(blob->backgroundColor.a, 0.0f);

    // The blob camera removed by the settings halfway: the ramp goes on harmlessly.
    LevelRig gone;
    game::BackgroundColorChanger* r2 = nullptr;
    eng::Collider* c2 = nullptr;
    gone.load("W4L4", [&](eng::Engine& e) {
        addBlobCamera(e);
        r2 = &e.createObject("Ramp").addComponent<game::BackgroundColorChanger>();
        eng::Object& body = e.createObject("Liquid 3");
        body.setTag("Player");
        c2 = &body.addComponent<eng::CircleCollider2D>();
    });
    gone.frames(1);
    r2->onTriggerBegin(*c2);
    gone.frames(2);
    // By now the ramp has taken a few of its steps and is far from its end, so the following ten
    // frames make it run with its target camera gone.
    gone.e().destroy(*gone.find("Metaball Camera"));
    gone.frames(10);
    // The ramp still counts as started; losing the camera does not reset it.
    EXPECT_TRUE(r2->changed);
}
