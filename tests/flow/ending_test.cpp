/*
 * Plays the game's ending in a small scene made for it: the block touches the door, sixteen lines
 * appear one after another, a beam rises from the cat, progress is saved under a black cover, and
 * three seconds later the credits load and the achievements are reported. Ending registers that
 * scene, the beam's template and an empty credits scene, then loads it and runs one frame so the
 * ending has started. Most checks are made while frames run, because the scene and its objects are
 * gone once the credits are up. The last test covers the block's behaviour before the ending, in a
 * real level.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "game/cat/controls/universal_controls.h"
#include "game/flow/achievements/achievements.h"
#include "game/flow/achievements/trophie_manager.h"
#include "game/flow/ending/final_level.h"
#include "game/flow/ending/player_end_beam.h"
#include "game/flow/ending/pre_final_level.h"
#include "tests/flow/road_fixture.h"

using namespace game;
using roadtest::Road;
using testing_support::LogCapture;

namespace {

// The objects the ending needs, as a designer would place them.
const char* kEndingScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Text 1", "components": [{"type": "Text", "text": "one", "color": [1, 1, 1, 1]}]},
    {"name": "Text 2", "components": [{"type": "Text", "text": "two", "color": [1, 1, 1, 0.5]}]},
    {"name": "Text 3", "components": [{"type": "Text", "color": [1, 1, 1, 1]}]},
    {"name": "Text 4", "components": [{"type": "Text", "color": [1, 1, 1, 1]}]},
    {"name": "Text 5", "components": [{"type": "Text", "color": [1, 1, 1, 1]}]},
    {"name": "Text 6", "components": [{"type": "Text", "color": [1, 1, 1, 1]}]},
    {"name": "Text 7", "components": [{"type": "Text", "color": [1, 1, 1, 1]}]},
    {"name": "Text 8", "components": [{"type": "Text", "color": [1, 1, 1, 1]}]},
    {"name": "Text 9", "components": [{"type": "Text", "color": [1, 1, 1, 1]}]},
    {"name": "Text 10", "components": [{"type": "Text", "color": [1, 1, 1, 1]}]},
    {"name": "Text 11", "components": [{"type": "Text", "color": [1, 1, 1, 1]}]},
    {"name": "Text End", "position": [0, 40, 0], "components": [{"type": "Text", "color": [1, 1, 1, 0]}]},
    {"name": "Loading Image", "scale": [0, 0, 0], "components": [{"type": "Image", "color": [1, 1, 1, 0]}]}
  ]},
  {"name": "Liquid 0", "tag": "Player", "position": [-3, 0, 0], "components": [
    {"type": "RigidBody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2}]},
  {"name": "Companion", "components": [
    {"type": "SpriteRenderer", "color": [1, 1, 1, 1]}, {"type": "BoxCollider2D"}]},
  {"name": "lol youre ded", "position": [6, 0, 0], "components": [
    {"type": "RigidBody2D", "constraints": "FreezeAll"}, {"type": "BoxCollider2D"}]},
  {"name": "Door", "static": true, "position": [0, -2, 0], "components": [{"type": "BoxCollider2D", "size": [4, 1]}]},
  {"name": "Ender", "position": [0, 3, 0], "components": [
    {"type": "RigidBody2D", "gravityScale": 0}, {"type": "BoxCollider2D"},
    {"type": "AudioSource", "clip": "level/beep", "playOnCreate": false},
    {"type": "FinalLevel", "companionSprite": "Companion", "companionCollider": "Companion",
     "liquid0": "Liquid 0",
     "text1": "Canvas/Text 1", "text2": "Canvas/Text 2", "text3": "Canvas/Text 3", "text4": "Canvas/Text 4",
     "text5": "Canvas/Text 5", "text6": "Canvas/Text 6", "text7": "Canvas/Text 7", "text8": "Canvas/Text 8",
     "text9": "Canvas/Text 9", "text10": "Canvas/Text 10", "text11": "Canvas/Text 11",
     "textEnd": "Canvas/Text End", "textEndTransform": "Canvas/Text End", "playerEndBeam": "Player End Beam"}]}
]})";

struct Ending : Road {
    explicit Ending(const std::string& platformId = "linux") : Road(platformId) {
        // The recording service is in place before the scene loads, so every report of the ending
        // is caught.
        service = std::make_shared<eng::LocalAchievementService>();
        platform().setAchievementService(service);
        e().registerSceneData("Ending", eng::Json::parse(kEndingScene));
        // Registered under the name that the scene's FinalLevel gives as its `playerEndBeam`; the
        // ending makes its beam from it.
        e().registerTemplate("Player End Beam", eng::Json::parse(R"({"name": "Player End Beam",
            "components": [{"type": "PlayerEndBeam"}]})"));
        // The ending needs a scene to load at its end, and only its name is checked.
        e().registerSceneData("Credits", eng::Json::parse(R"({"objects": []})"));
        EXPECT_TRUE(e().loadSceneNow("Ending"));
        e().runFrame();
        ending = e().find("Ender")->getComponent<FinalLevel>();
    }
    eng::ui::Text& text(const std::string& name) { return *e().find(name)->getComponent<eng::ui::Text>(); }
    std::shared_ptr<eng::LocalAchievementService> service;
    FinalLevel* ending = nullptr;
};

}  // namespace

TEST(Ending, StartHidesTheCompanionAndTheEndTextFollowsTheCatFromTheFirstFrame) {
    Ending s;
    EXPECT_EQ(s.e().find("Companion")->getComponent<eng::SpriteRenderer>()->color.a, 0.0f);
    EXPECT_FALSE(s.e().find("Companion")->getComponent<eng::BoxCollider2D>()->enabled());
    eng::Object* follower = s.e().find("Text End");
    // The cat's lead body starts at x = -3, and the text has taken over that x after a single
    // frame.
    EXPECT_FLOAT_EQ(follower->transform().position().x, -3.0f);
    s.e().find(names::kLeadBody)->getComponent<eng::RigidBody2D>()->setPosition({1.5f, 0});
    s.e().runFrame();
    EXPECT_FLOAT_EQ(follower->transform().position().x, 1.5f);
    EXPECT_FLOAT_EQ(follower->transform().localPosition().y, 40.0f) << "y is the text's own";
    EXPECT_FALSE(s.ending->finalLevelingStuff);
}

TEST(Ending, TheWholeEndingSavesThreeSecondsBeforeTheCreditsAndReportsAfterwards) {
    Ending s("android-phone");
    s.e().runFrame();
    auto* manager = s.e().find(names::kTrophieManager)->getComponent<TrophieManager>();
    manager->StartNewRun();
    // With a kill on the run, ach_pacifist_run must stay out, which leaves the no-death id as the
    // only run achievement.
    manager->noEnemiesKilled = false;  // only the no-death run holds
    s.record().levelUnlock = 95;       // set, not raised: an impossible value comes down to 90
    LogCapture log;

    // Calls the handler directly with the door, so the block does not have to be moved.
    s.ending->touched(*s.e().find(names::kDoor));
    EXPECT_TRUE(s.ending->finalLevelingStuff);

    std::vector<std::string> shown;  // end lines in the order they appeared
    double savedAt = -1, creditsAt = -1, beamAt = -1;
    size_t reportsAtSave = 0;
    bool secondTouchDone = false;
    // 7000 frames are about 117 s, a limit that keeps the test from running forever if the credits
    // never load.
    for (int frame = 0; frame < 7000 && creditsAt < 0; ++frame) {
        s.e().runFrame();
        const double t = s.e().time().time();
        // Checked before anything else in the frame, because "Text End" and the beam vanish with
        // the old scene.
        if (s.scene() == names::kCreditsScene) {
            creditsAt = t;
            break;
        }
        const std::string& line = s.text("Text End").text;
        // Empty texts are skipped and a line is added only when it differs from the last one. A
        // line that returns later still counts: "..." is both the third and the eleventh, and the
        // sixteenth repeats the sixth.
        if (!line.empty() && (shown.empty() || shown.back() != line)) shown.push_back(line);
        // A second touch in the middle of the ending starts nothing new.
        if (shown.size() == 4 && !secondTouchDone) {
            s.ending->touched(*s.e().find(names::kDoor));
            secondTouchDone = true;
        }
        // The engine names an object made from a template with "(Clone)" at the end.
        if (beamAt < 0 && s.e().find("Player End Beam(Clone)")) {
            beamAt = t;
            EXPECT_NEAR(s.e().find("Player End Beam(Clone)")->transform().position().x, -3.0f, 1e-5f) << "made at the cat";
        }
        // The log line marks the frame of the save, so the state of the scene can be examined at
        // that very moment.
        if (savedAt < 0 && log.count("Saving progress: ") > 0) {
            savedAt = t;
            reportsAtSave = s.service->reports.size();
            auto* cover = s.e().find(names::kLoadingImage);
            EXPECT_EQ(cover->getComponent<eng::ui::Image>()->color, (eng::Color{0, 0, 0, 1}));
            EXPECT_EQ(cover->transform().localScale(), (eng::Vec3{1, 1, 1}));
            EXPECT_EQ(s.e().find(names::kLolYoureDed)->getComponent<eng::RigidBody2D>()->constraints(),
                      eng::Constraints2D::FreezeRotation);
            // The scene's texts faded together, each from its own alpha.
            EXPECT_LE(s.text("Text 1").color.a, 0.0f);
            // Each text loses the same amount of alpha, about 1, and is not stopped at zero: "Text
            // 1" goes from 1 to 0, "Text 2" from 0.5 to -0.5.
            EXPECT_NEAR(s.text("Text 2").color.a, -0.5f, 0.02f);
            EXPECT_GE(s.text("Text End").color.a, 1.0f) << "the last line stays";
            // The beam has risen one step per frame since it was made.
            const float rise = s.e().find("Player End Beam(Clone)")->transform().position().y;
            // The beam climbs 0.01 per frame, and the frame in which it appeared counts too. After
            // about 3.06 s that is some 185 frames, a height near 1.85.
            EXPECT_NEAR(rise, 0.01f * static_cast<float>((t - beamAt) * 60.0 + 1.0), 0.02f);
        }
    }
    ASSERT_GT(creditsAt, 0) << "the credits never loaded";
    ASSERT_EQ(shown.size(), 16u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(shown[i], FinalLevel::endLines()[i]) << "line " << i + 1;
    EXPECT_EQ(FinalLevel::endLines()[2], "...");
    EXPECT_EQ(FinalLevel::endLines()[10], "...");
    EXPECT_EQ(FinalLevel::endLines()[15], FinalLevel::endLines()[5]);

    // Times are read once per frame, so a difference may be off by a frame; the tolerance is one
    // and a half.
    EXPECT_NEAR(creditsAt - savedAt, 3.0, 1.5 / 60.0);
    EXPECT_NEAR(savedAt - beamAt, 1.0 + 1.03 + 1.03, 2.5 / 60.0);
    EXPECT_EQ(reportsAtSave, 0u) << "the reports come after the 3 s under the black cover";
    // The file must match byte for byte, and it shows the 95 set above brought down to 90.
    EXPECT_EQ(s.saveBytes(), "{\"levelUnlock\":90,\"levelUnlockCompanion\":0,\"levelUnlockReset\":0}");
    // The world comes first, then the run achievement. The ids are looked up by key, so the test
    // does not repeat them.
    EXPECT_EQ(s.service->reportedIds(), (std::vector<std::string>{std::string(flow::achievementInfo("COMPLETE_WORLD_9")->serviceId),
                                                                 std::string(flow::achievementInfo("GOD_MODE")->serviceId)}));
    EXPECT_EQ(log.count(eng::LogKind::Error), 0u);
}

TEST(Ending, ContactWithTheDoorStartsItAndACatBodyStartsTheSceneOver) {
    Ending s;
    // "Ender" is moved onto the door: the contact starts the ending.
    s.e().find("Ender")->getComponent<eng::RigidBody2D>()->setPosition({0, -1.2f});
    s.e().runFrames(2);
    EXPECT_TRUE(s.ending->finalLevelingStuff);
    // Lets the ending get well under way, so that starting over is different from never having
    // begun.
    s.e().runSeconds(5.0);
    // A body of the cat touching it in the middle of the ending reloads the scene.
    s.e().find(names::kLeadBody)->getComponent<eng::RigidBody2D>()->setPosition({0, -1.0f});
    s.e().runFrames(2);
    EXPECT_EQ(s.scene(), "Ending");
    // The reload made new objects, so the ending is looked up again and the pointer in the fixture
    // is not used.
    auto* fresh = s.e().find("Ender")->getComponent<FinalLevel>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->finalLevelingStuff) << "the reloaded scene starts over";
    EXPECT_EQ(s.e().find("Text 1")->getComponent<eng::ui::Text>()->color.a, 1.0f);
}

TEST(Ending, AMissingObjectIsNamedAndTheEndingStillReachesTheCredits) {
    Ending s;
    s.e().destroy(*s.e().find(names::kLolYoureDed));
    // Lets the removal take effect before the ending looks for the object.
    s.e().runFrame();
    LogCapture log;
    s.ending->touched(*s.e().find(names::kDoor));
    // Long enough for the whole ending, credits included.
    s.e().runSeconds(100.0);
    EXPECT_EQ(s.scene(), names::kCreditsScene);
    EXPECT_EQ(log.count("\"lol youre ded\""), 1u);
    // One error in total, the one naming the object: its absence must not cause others later in
    // the sequence.
    EXPECT_EQ(log.count(eng::LogKind::Error), 1u);
    // The save still happened although the object was missing.
    EXPECT_EQ(s.record().levelUnlock, 90);
}

TEST(Ending, EveryCatTouchBeforeTheEndingStopsTheCatAndKnocksTheBlockAgain) {
    Road r;
    // A real level supplies the controls and the nine bodies; the block is built by hand.
    ASSERT_TRUE(r.e().loadSceneNow("W9L10"));
    auto& block = r.e().createObject("Block");
    block.transform().setPosition({0, 2, 0});
    auto& body = block.addComponent<eng::RigidBody2D>();
    // Without gravity, and with a known mass, the block's speed comes from the knocks alone.
    body.setGravityScale(0.0f);
    body.setMass(2.0f);
    block.addComponent<eng::BoxCollider2D>();
    auto& pre = block.addComponent<PreFinalLevel>();
    r.e().runFrames(3);
    auto* controls = r.e().find(names::kCanvas)->getComponent<UniversalControls>();
    // Each body gets a speed of its own, so one that was missed would show up in the check below.
    for (int i = 0; i < 9; ++i)
        r.e().find(names::liquid(i))->getComponent<eng::RigidBody2D>()->setVelocity({1.0f + i, 2.0f});
    // No frame runs between the calls, so the knocks simply add up. Each is an impulse of (5, 3)
    // on a mass of 2, which adds (2.5, 1.5); three of them give (7.5, 4.5).
    for (int touch = 1; touch <= 3; ++touch) pre.PreFinalLevelShit();
    EXPECT_FALSE(controls->controlAllowed);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(r.e().find(names::liquid(i))->getComponent<eng::RigidBody2D>()->velocity(), (eng::Vec2{0, 0})) << i;
    EXPECT_NEAR(body.velocity().x, 3 * 5.0f / 2.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().y, 3 * 3.0f / 2.0f, 1e-4f);

    // Through the physics: a body of the cat running into it.
    body.setVelocity({0, 0});
    controls->controlAllowed = true;
    // Placing the block on a body of the cat forces a contact, so this time the handler is reached
    // through physics.
    block.transform().setPosition(r.e().find(names::liquid(4))->transform().position());
    r.e().runFrames(2);
    EXPECT_FALSE(controls->controlAllowed);
    EXPECT_GT(body.velocity().x, 0.0f);
}
