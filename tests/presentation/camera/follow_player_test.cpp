// The level camera's follow rule over the limit table, and its start-up settings.
#include <gtest/gtest.h>

#include <map>

#include "engine/render/particles.h"
#include "game/presentation/camera/camera_limits.h"
#include "game/presentation/camera/follow_player.h"
#include "game/shared/scene_names.h"
#include "tests/presentation/camera/level_rig.h"

using namespace camera_test;
using game::FollowPlayer;
namespace scenes = game::scenes;

namespace {

// Checks where the level camera stands after a counted number of frames, and what starting a level
// does to the blob camera, the sound and the lava particles. The limit table is first checked on
// its own against the names of all three tracks collected here; the follow tests then load small
// scenes under real level names, because the name picks the limits. Settings are stored before the
// scene loads, since start-up reads them. LevelRig makes a frame 0.02 s, one physics step, so
// frames(n) applies the rule n times and positions can be compared exactly.
std::vector<std::string> allLevelNames() {
    std::vector<std::string> out;
    for (int n = 1; n <= scenes::kMainLevels; ++n) out.push_back(scenes::sceneOf({scenes::Track::Main, n}));
    for (int n = 1; n <= scenes::kCompanionLevels; ++n) out.push_back(scenes::sceneOf({scenes::Track::Companion, n}));
    for (int n = 1; n <= scenes::kResetLevels; ++n) out.push_back(scenes::sceneOf({scenes::Track::Reset, n}));
    return out;
}

// A level with the camera at `cam` following "Liquid 0" at `target`.
struct Follow {
    LevelRig rig;
    eng::Object* camera = nullptr;
    eng::Object* cat = nullptr;
    Follow(const std::string& scene, eng::Vec3 cam, eng::Vec3 target, std::function<void(LevelRig&)> before = {}) {
        if (before) before(rig);
        // The builder captures cam and target by reference, which holds because load runs it
        // before this constructor returns.
        rig.load(scene, [&](eng::Engine& e) {
            addMainCamera(e, cam).object().addComponent<FollowPlayer>();
            addTarget(e, "Liquid 0", target);
        });
        // The objects belong to the rig's engine, so cat is not to be read once a test has
        // destroyed it.
        camera = rig.find("Main Camera");
        cat = rig.find("Liquid 0");
    }
    eng::Vec3 pos() const { return camera->transform().position(); }
};

}  // namespace

TEST(CameraLimits, EveryLevelHasItsRowAndNoOtherSceneHasOne) {
    std::map<char, int> rows;
    for (const std::string& name : allLevelNames()) {
        const game::CameraLimits* l = game::cameraLimitsFor(name);
        ASSERT_NE(l, nullptr) << name;
        ++rows[l->row];
    }
    // The counts add up to 130, one for each name in allLevelNames, so a new level or one moved to
    // another row has to be entered here too. Comparing whole maps also catches a row letter that
    // is not expected.
    std::map<char, int> expected{{'A', 1}, {'B', 35}, {'C', 1}, {'D', 2}, {'E', 6}, {'F', 1},
                                 {'G', 13}, {'H', 11}, {'I', 3}, {'J', 23}, {'K', 33}, {'L', 1}};
    EXPECT_EQ(rows, expected);
    // The tenth levels are spread over three rows.
    std::map<std::string, char> spots{{"W1L10", 'E'}, {"W6L10", 'E'}, {"W7L10", 'J'}, {"W8L10", 'J'},
                                      {"W9L10", 'K'}, {"W5L8", 'D'},  {"W6L3", 'H'},  {"W9L2", 'L'}};
    for (auto& [name, row] : spots) EXPECT_EQ(game::cameraLimitsFor(name)->row, row) << name;
    // Near misses have to fail as well: w1l1 differs from a level only in case and the last name
    // only by a trailing blank, so the lookup may neither fold case nor trim.
    for (const char* other : {"Main Menu", "Credits", "Office", "w1l1", "W1L11", "W0L1", "LP1L31", "", "W1L1 "})
        EXPECT_EQ(game::cameraLimitsFor(other), nullptr) << other;
}

TEST(FollowPlayer, OneStepOfTheRuleAtTheLimits) {
    // Each row is one step from cam, worked out per axis. Within the limits the camera goes half
    // the way, so target 96 gives 48; beyond a limit it is put on the limit with no glide, so
    // 96.01 gives 96 and not 48.005. The limit is tested against the target, not the camera: from
    // y 4 with target -1 a glide would give 1.5, but the result is 0. A fixed axis ignores the
    // target: in W1L8 x goes from 7 straight to -1.1.
    struct Case {
        const char* scene;
        eng::Vec3 cam, target;
        float x, y;
    } cases[] = {
        {"W1L1", {0, 0, -10}, {96, 0, 0}, 48, 0},          // on the bound: glides
        {"W1L1", {0, 0, -10}, {96.01f, 0, 0}, 96, 0},      // past it: stands on it at once
        {"W1L1", {0, 0, -10}, {-20, 0, 0}, -10, 0},
        {"W1L1", {0, 0, -10}, {-20.01f, 0, 0}, -20, 0},
        {"W1L1", {0, 4, -10}, {0, -1, 0}, 0, 0},           // floor 0
        {"W1L2", {0, 0, -10}, {0, -3, 0}, 0, -1.5f},       // on the floor: glides
        {"W1L2", {0, 0, -10}, {0, -3.5f, 0}, 0, -3},
        {"W1L2", {0, 0, -10}, {0, 500, 0}, 0, 250},        // no upper limit
        {"W1L8", {7, 0, -10}, {30, 2, 0}, -1.1f, 1},       // x fixed
        {"W5L8", {7, 0, -10}, {-30, -40, 0}, -1.1f, -20},
        {"W1L7", {0, 9, -10}, {300, 50, 0}, 150, 1},       // y fixed
        {"W6L3", {0, 0, -10}, {-1000, -1000, 0}, -500, -500},
        {"LP1L7", {0, 0, -10}, {-1000, 0, 0}, -500, 4},    // free x, floor 4
        {"W1L10", {0, 30, -10}, {60, 20, 0}, 55.5f, 25.4f},
        {"Main Menu", {3, 4, -10}, {30, 30, 0}, 3, 4},     // not a level: never moves
        {"Credits", {3, 4, -10}, {30, 30, 0}, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " target " + std::to_string(c.target.x) + ", " + std::to_string(c.target.y));
        Follow f(c.scene, c.cam, c.target);
        f.rig.frames(1);
        EXPECT_EQ(f.pos().x, c.x);
        EXPECT_EQ(f.pos().y, c.y);
        EXPECT_EQ(f.pos().z, -10.0f);
    }
}

TEST(FollowPlayer, GlidesHalfTheRemainingDistanceEachStepAndFollowsANewTarget) {
    Follow f("W1L1", {10, 0, -10}, {30, 0, 0});
    for (float expected : {20.0f, 25.0f, 27.5f}) {
        f.rig.frames(1);
        EXPECT_EQ(f.pos().x, expected);
    }
    // The dispatcher hands the camera another target: it glides there from the next step.
    eng::Object& other = addTarget(f.rig.e(), "Story Companion", {-10, 0, 0});
    f.camera->getComponent<FollowPlayer>()->player = &other;
    f.rig.frames(1);
    // Half of the 37.5 units back from 27.5 to -10, which gives 8.75; the step starts at the last
    // position, so a change of target makes no jump.
    EXPECT_EQ(f.pos().x, 27.5f + (-10.0f - 27.5f) * 0.5f);
}

TEST(FollowPlayer, TheFourThreeModeHoldsTheCameraAtDepthMinus13) {
    Follow f("W1L2", {0, 0, -10}, {8, 6, 0}, [](LevelRig& r) { r.set("43Support", 1); });
    f.rig.frames(1);
    EXPECT_EQ(f.pos().z, -13.0f);
    f.rig.frames(5);
    EXPECT_EQ(f.pos().z, -13.0f);
    // Six steps from 0 towards 8 leave 8/64 of a unit, so x is 7.875: holding the depth must not
    // hold back x.
    EXPECT_GT(f.pos().x, 7.0f) << "still following";

    Follow plain("W1L2", {0, 0, -10}, {8, 6, 0}, [](LevelRig& r) { r.set("43Support", 2); });
    plain.rig.frames(2);
    EXPECT_EQ(plain.pos().z, -10.0f);
}

TEST(FollowPlayer, WithNothingToFollowOrATargetGoneTheCameraStaysAndSaysSoOnce) {
    testing_support::LogCapture log;
    LevelRig rig;
    rig.load("W1L1", [](eng::Engine& e) { addMainCamera(e, {5, 5, -10}).object().addComponent<FollowPlayer>(); });
    rig.frames(3);
    EXPECT_EQ(rig.find("Main Camera")->transform().position(), eng::Vec3(5, 5, -10));
    EXPECT_EQ(log.count("FollowPlayer"), 1u);

    // Starts the count anew, so that the 1 below belongs to the destroyed target alone.
    log.clear();
    Follow f("W1L1", {0, 0, -10}, {40, 0, 0});
    f.rig.frames(1);
    f.rig.e().destroy(*f.cat);
    f.rig.frames(1);  // removed at the end of this frame
    // Read only after the frame that removes the cat, because the camera may still take a step
    // towards it in that frame.
    eng::Vec3 held = f.pos();
    f.rig.frames(5);
    EXPECT_EQ(f.pos(), held);
    EXPECT_EQ(log.count("FollowPlayer"), 1u);

    // The companion pack's hero stands in for the cat.
    LevelRig hero;
    hero.load("LP1L3", [](eng::Engine& e) {
        addMainCamera(e).object().addComponent<FollowPlayer>();
        addTarget(e, "Real Companion", {10, 10, 0});
    });
    // No Liquid 0 exists here; the half step from 0 to 10 on both axes proves that Real Companion
    // was picked up.
    hero.frames(1);
    EXPECT_EQ(hero.find("Main Camera")->transform().position(), eng::Vec3(5, 5, -10));
}

TEST(FollowPlayer, StartUpSwitchesBetweenTheBlobCameraAndDrawingEverythingItself) {
    struct Case {
        // Only 1 turns the blob on: 0, 2 and an absent setting give the same result in the rows
        // below.
        int useMetaballs;  // -1: absent
        bool blobCamera;
        bool blobActive;
        // One bit per layer drawn: -1 is every layer, ~(1 << 8) every layer but 8, the cat's.
        int32_t mask;
        eng::CameraClear clear;
        bool backgroundCopied;
    } cases[] = {
        // On: the level camera keeps its own clear and background and draws the blob inside it.
        {1, true, true, ~(1 << 8), eng::CameraClear::SolidColor, false},
        {0, true, false, -1, eng::CameraClear::SolidColor, true},
        {-1, true, false, -1, eng::CameraClear::SolidColor, true},
        {2, true, false, -1, eng::CameraClear::SolidColor, true},
        {1, false, false, ~(1 << 8), eng::CameraClear::SolidColor, false},  // left as the scene set it
        {0, false, false, ~(1 << 8), eng::CameraClear::SolidColor, false},
    };
    const eng::Color blobBg{0.1f, 0.4f, 0.2f, 0.0f}, ownBg{0.2f, 0.2f, 0.3f, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE("UseMetaballs " + std::to_string(c.useMetaballs) + (c.blobCamera ? " with" : " without") +
                     " a blob camera");
        LevelRig rig;
        if (c.useMetaballs >= 0) rig.set("UseMetaballs", c.useMetaballs);
        eng::Object* blob = nullptr;
        rig.load("W2L2", [&](eng::Engine& e) {
            addMainCamera(e).object().addComponent<FollowPlayer>();
            addTarget(e, "Liquid 0", {});
            if (c.blobCamera) blob = &addBlobCamera(e, blobBg).object();
        });
        rig.frames(1);
        auto* cam = rig.find("Main Camera")->getComponent<eng::Camera>();
        if (blob) {
            EXPECT_EQ(blob->activeSelf(), c.blobActive);
            EXPECT_EQ(blob->getComponent<eng::Camera>()->drawInto, c.blobActive ? "Main Camera" : "");
        }
        EXPECT_EQ(cam->cullingMask, c.mask);
        EXPECT_EQ(cam->clearFlags, c.clear);
        EXPECT_EQ(cam->backgroundColor, c.backgroundCopied ? blobBg : ownBg);
    }
}

TEST(FollowPlayer, StartUpMutesAndRemovesTheLavaParticlesWhenSetSo) {
    struct Case {
        // An absent mute leaves the sound on, while an absent lava fog counts as 0 and removes the
        // particles.
        int mute, lavaFog;  // -1: absent
        float listener;
        bool particlesKept;
    } cases[] = {{1, 0, 0.0f, false}, {-1, -1, 0.7f, false}, {0, 1, 0.7f, true}, {1, 1, 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mute " + std::to_string(c.mute) + ", lava fog " + std::to_string(c.lavaFog));
        LevelRig rig;
        rig.audio().setListenerVolume(0.7f);
        if (c.mute >= 0) rig.set("MuteSetting", c.mute);
        if (c.lavaFog >= 0) rig.set("LavaFogSetting", c.lavaFog);
        rig.load("W3L3", [](eng::Engine& e) {
            addMainCamera(e).object().addComponent<FollowPlayer>();
            addTarget(e, "Liquid 0", {});
            for (int i = 0; i < 2; ++i) {
                eng::Object& lava = e.createObject("Lava");
                lava.setTag("Lava");
                e.createObject("Lava Particles", &lava).addComponent<eng::ParticleEmitter>();
                e.createObject("Glow", &lava);
            }
            e.createObject("Bare Lava").setTag("Lava");  // no particles: skipped
        });
        rig.frames(2);
        EXPECT_EQ(rig.audio().listenerVolume(), c.listener);
        int particles = 0, glows = 0;
        for (eng::Object* lava : rig.e().findAllWithTag("Lava")) {
            particles += lava->findChild("Lava Particles") != nullptr;
            glows += lava->findChild("Glow") != nullptr;
        }
        EXPECT_EQ(particles, c.particlesKept ? 2 : 0);
        // Glow is a sibling of the particles, so 2 shows that neither the lava nor its other child
        // goes with them.
        EXPECT_EQ(glows, 2);
    }
}
