/*
 * Plays through the exits of the "LP1" and "LP2" levels in an engine that does not draw, and
 * checks the scene loaded next, the exact bytes of the save file and the achievements reported.
 * Pack starts one level with chosen counters. A test then sets off an exit, either by moving a
 * body onto it and running a frame so that physics finds the contact, or by calling the exit's
 * handler directly. Counters live in the run-long save record, so they have to be set before the
 * level is loaded. Log captures are opened after the level has started, which keeps start-up lines
 * out of the write counts.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "game/flow/achievements/achievements.h"
#include "game/flow/exits/lp1_end.h"
#include "game/flow/exits/lp2_exit_door.h"
#include "game/flow/progress/loading_image.h"
#include "game/flow/progress/save_data_writer.h"
#include "game/shared/scene_names.h"
#include "tests/flow/road_fixture.h"

using namespace game;
using roadtest::Road;
using testing_support::LogCapture;

namespace {

// Key order and the lack of spaces matter, because the result is compared with the file byte for
// byte. The first counter is fixed at 0, so a pack exit that touched it would fail the comparison.
std::string saveJson(int companion, int reset) {
    return "{\"levelUnlock\":0,\"levelUnlockCompanion\":" + std::to_string(companion) +
           ",\"levelUnlockReset\":" + std::to_string(reset) + "}";
}

// A pack level of the stand-in set on a phone (so reports reach the recording service).
struct Pack : Road {
    Pack(const std::string& scene, int companion, int reset) : Road("android-phone") {
        service = std::make_shared<eng::LocalAchievementService>();
        platform().setAchievementService(service);
        // The menu gets one SaveDataWriter, which loads the file when it starts. Counters checked
        // after a return to the menu have therefore been through that load.
        e().registerSceneData(std::string(names::kMainMenuScene), eng::Json::parse(R"({"objects": [
            {"name": "Save Data Writer", "components": [{"type": "SaveDataWriter"}]}]})"));
        record().levelUnlockCompanion = companion;
        record().levelUnlockReset = reset;
        EXPECT_TRUE(e().loadSceneNow(scene));
        e().runFrames(2);
    }
    // Joins the ids in the order reported, with no leading comma. A test expecting one id thus
    // also fails on a second report, since "a,a" differs from "a"; no reports give an empty
    // string.
    std::string reported() {
        std::string s;
        for (auto& id : service->reportedIds()) s += (s.empty() ? "" : ",") + id;
        return s;
    }
    // A null name means no report is expected and gives the same empty string as reported(). Any
    // other name must be known to achievementInfo, as its result is dereferenced.
    static std::string id(const char* api) { return api ? std::string(flow::achievementInfo(api)->serviceId) : ""; }
    eng::ui::Image& cover() { return *e().find(names::kLoadingImage)->getComponent<eng::ui::Image>(); }
    std::shared_ptr<eng::LocalAchievementService> service;
};

// Places the physics body on the target's x and y. Both objects must exist, and a frame has to run
// before the contact can be noticed.
void moveTo(Road& r, std::string_view who, std::string_view where) {
    auto* body = r.e().find(who)->getComponent<eng::RigidBody2D>();
    eng::Vec3 p = r.e().find(where)->transform().position();
    body->setPosition({p.x, p.y});
}

// The whole cat at the door, so that no body is left behind over the level's hazards.
void moveCatTo(Road& r, std::string_view where) {
    eng::Vec3 p = r.e().find(where)->transform().position();
    // Tries "Liquid 0" to "Liquid 8" and skips those absent. Each body sits 0.05 above the one
    // before, so the last is 0.4 above the door, and clearing the speed stops earlier motion from
    // carrying them off.
    for (int i = 0; i < 9; ++i)
        if (eng::Object* o = r.e().find("Liquid " + std::to_string(i)))
            if (auto* body = o->getComponent<eng::RigidBody2D>()) {
                body->setPosition({p.x, p.y + 0.05f * static_cast<float>(i)});
                body->setVelocity({0.0f, 0.0f});
            }
}

}  // namespace

TEST(PackExits, CompanionPackDoorsFreezeAndFadeTheHeroRaiseTheCounterAndAlwaysSave) {
    struct Case {
        const char* scene;
        int counter, after;
        // An empty string means that no scene follows.
        const char* next;
        const char* report;
    };
    // The counter rises to the level's number but does not drop: LP1L3 turns 1 into 3 and leaves
    // 20 alone. A counter already past the level does not settle the report: 12 at LP1L10 expects
    // none, while 25 at LP1L20 expects one.
    const Case cases[] = {
        {"LP1L3", 20, 20, "LP1L4", nullptr},    {"LP1L3", 1, 3, "LP1L4", nullptr},
        {"LP1L10", 9, 10, "LP1L11", "COMPLETE_LP1_1"}, {"LP1L10", 12, 12, "LP1L11", nullptr},
        {"LP1L20", 25, 25, "LP1L21", "COMPLETE_LP1_2"}, {"LP1L30", 29, 30, "", "COMPLETE_LP1_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " with " + std::to_string(c.counter));
        Pack p(c.scene, c.counter, 0);
        std::string door = "LP1 Exit Door";
        if (std::string(c.scene) == "LP1L30") {
            // The last level's door (the stand-in holds only the pack end).
            p.e().instantiate(door, eng::Vec3{0.0f, -2.0f, 0}, eng::Quat{});
            // The instantiated copy carries this suffix, so looking it up by the plain name would
            // miss it.
            door += "(Clone)";
            p.e().runFrame();
        }
        LogCapture log;
        moveTo(p, names::kRealCompanion, door);
        p.e().runFrame();
        eng::Object* hero = p.e().find(names::kRealCompanion);
        EXPECT_FALSE(hero->getComponent<eng::BoxCollider2D>()->enabled());
        EXPECT_EQ(hero->getComponent<eng::RigidBody2D>()->constraints(), eng::Constraints2D::FreezeAll);
        EXPECT_EQ(hero->getComponent<eng::RigidBody2D>()->velocity(), (eng::Vec2{0, 0}));
        // The cover object must still exist here, only without its LoadingImage component.
        EXPECT_EQ(p.e().find(names::kLoadingImage)->getComponent<LoadingImage>(), nullptr) << "the cover stays up";
        EXPECT_EQ(p.e().find(names::kLoadingImage)->transform().localScale(), (eng::Vec3{1, 1, 1}));
        // With the frame above this makes at most 50 frames for the fade, and it stops early if
        // the level is left.
        for (int i = 0; i < 49 && p.scene() == c.scene; ++i) p.e().runFrame();
        EXPECT_GE(p.cover().color.a, 1.0f);
        EXPECT_LE(hero->getComponent<eng::SpriteRenderer>()->color.a, 0.0f + 0.05f);
        p.e().runFrames(2);
        EXPECT_EQ(p.scene(), *c.next ? c.next : c.scene);
        EXPECT_EQ(p.saveBytes(), saveJson(c.after, 0));
        // One write is expected even when the counter did not change, as with 20 at LP1L3.
        EXPECT_EQ(log.count("Saving progress: "), 1u);
        EXPECT_EQ(p.reported(), p.id(c.report));
        if (!*c.next) {
            p.e().runFrames(300);
            EXPECT_EQ(p.scene(), c.scene) << "the last door loads nothing";
        }
    }
}

TEST(PackExits, ThePackEndSavesThirtyAndLeadsToTheCreditsASecondLater) {
    Pack p("LP1L30", 29, 0);
    if (!p.e().find(names::kLevelPack1Audio)) {  // a level file brings the pack music, a stand-in does not
        auto& music = p.e().createObject(std::string(names::kLevelPack1Audio));
        // Kept across scene loads, so its absence further down is the pack end's doing.
        p.e().keepAlive(music);
    }
    p.e().runFrame();
    ASSERT_NE(p.e().find(names::kLevelPack1Audio), nullptr);
    // Calling the handler directly lets the record and the file be checked before another frame
    // runs.
    p.e().find("Pack End")->getComponent<LP1End>()->touched(*p.e().find(names::kRealCompanion));
    EXPECT_EQ(p.record().levelUnlockCompanion, 30);
    EXPECT_EQ(p.saveBytes(), saveJson(30, 0)) << "saved at once, so the next start keeps it";
    p.e().runFrame();
    EXPECT_EQ(p.e().find(names::kLevelPack1Audio), nullptr);
    // At 0.9 seconds the level is still active and nothing is reported; the next 0.2 seconds cross
    // the one-second mark.
    p.e().runSeconds(0.9);
    EXPECT_EQ(p.scene(), "LP1L30");
    EXPECT_TRUE(p.reported().empty());
    p.e().runSeconds(0.2);
    EXPECT_EQ(p.scene(), names::kLP1CreditsScene);
    EXPECT_EQ(p.reported(), p.id("COMPLETE_LP1_3"));
    // The menu's load keeps the pack finished.
    p.e().loadSceneNow(std::string(names::kMainMenuScene));
    p.e().runFrame();
    EXPECT_EQ(p.record().levelUnlockCompanion, 30);
}

TEST(PackExits, ResetPackDoorsRaiseTheCounterInPlayOrderAndAlwaysSave) {
    struct Case {
        const char* scene;
        int counter, after;
        const char* next;
    };
    // This pack is played from level 10 down to 1, so a door's value is 11 minus its level: LP2L4
    // gives 7 and LP2L2 gives 9. A counter of 9 at LP2L4 stays 9.
    for (const Case& c : {Case{"LP2L10", 0, 1, "LP2L9"}, Case{"LP2L4", 3, 7, "LP2L3"}, Case{"LP2L4", 9, 9, "LP2L3"},
                          Case{"LP2L2", 0, 9, "LP2L1"}}) {
        SCOPED_TRACE(c.scene);
        Pack p(c.scene, 0, c.counter);
        LogCapture log;
        p.e().find("LP2 Exit Door")->getComponent<LP2exitDoor>()->entered(*p.e().find(names::kLeadBody));
        EXPECT_EQ(p.e().find(names::kLoadingImage)->transform().localScale(), (eng::Vec3{1, 1, 1}));
        p.e().runFrames(2);
        EXPECT_EQ(p.scene(), c.next);
        EXPECT_EQ(p.saveBytes(), saveJson(0, c.after));
        EXPECT_EQ(log.count("Saving progress: "), 1u);
        EXPECT_TRUE(p.reported().empty());
    }
}

TEST(PackExits, TheLastResetLevelFadesOutSlowlyInOrderThenLoadsTheCredits) {
    // From 9 the exit raises the counter to 10 and reports the achievement; from 10 it saves again
    // but reports nothing.
    for (int counter : {9, 10}) {
        SCOPED_TRACE(counter);
        Pack p("LP2L1", 0, counter);
        // The pack's music the level brings is the one the farewell fades.
        eng::Object* music = p.e().find(names::kLevelPack2Audio);
        ASSERT_TRUE(music);
        auto& source = *music->getComponent<eng::AudioSource>();
        // Starts the music at full volume, so that reaching zero later has to come from the fade.
        source.setVolume(1.0f);
        p.e().runFrame();
        LogCapture log;
        auto* door = p.e().find("LP2 Exit Door")->getComponent<LP2exitDoor>();
        door->entered(*p.e().find(names::kLeadBody));
        EXPECT_EQ(p.record().levelUnlockReset, 10);
        EXPECT_EQ(p.saveBytes(), saveJson(0, 10));
        EXPECT_EQ(p.reported(), counter == 9 ? p.id("COMPLETE_LP2") : "");
        EXPECT_FALSE(p.e().find("LP2 Exit Door")->getComponent<eng::BoxCollider2D>()->enabled());
        // The order of the fades, read off each frame: cover, text up, music down, text down.
        auto& text = *p.e().find(names::kGoodbyeText)->getComponent<eng::ui::Text>();
        // Each time is taken at the first frame where its condition holds; -1 means not seen yet.
        double coverFull = -1, textFull = -1, musicGone = -1, textGone = -1, credits = -1;
        for (int f = 0; f < 60 * 20; ++f) {
            p.e().runFrame();
            const double t = p.e().time().time();
            // Tested before the text is read, because that reference was taken in the level being
            // left.
            if (p.scene() == names::kLP2CreditsScene) {
                credits = t;
                break;
            }
            if (coverFull < 0 && p.cover().color.a >= 1.0f) {
                coverFull = t;
                EXPECT_EQ(p.cover().color.r, 0.0f) << "the farewell cover is black";
            }
            if (textFull < 0 && text.color.a >= 1.0f) textFull = t;
            if (musicGone < 0 && source.volume() <= 0.0f) musicGone = t;
            // Text that is still transparent before its fade-in would match too, so it must have
            // been fully shown first.
            if (textFull > 0 && textGone < 0 && text.color.a <= 0.0f) textGone = t;
        }
        ASSERT_GT(credits, 0);
        EXPECT_LT(coverFull, textFull);
        EXPECT_LT(textFull, musicGone);
        EXPECT_LT(musicGone, textGone);
        // The credits follow two seconds after the text is gone, give or take one and a half
        // frames at 60 per second.
        EXPECT_NEAR(credits - textGone, 2.0, 1.5 / 60.0);
        EXPECT_EQ(log.count(eng::LogKind::Error), 0u);
    }
}

TEST(PackExits, WithoutThePackMusicTheFarewellStillReachesTheCredits) {
    Pack p("LP2L1", 0, 9);
    // The frame after this lets the removal take effect before the door looks for the music.
    p.e().destroy(*p.e().find(names::kLevelPack2Audio));
    p.e().runFrame();
    LogCapture log;
    p.e().find("LP2 Exit Door")->getComponent<LP2exitDoor>()->entered(*p.e().find(names::kLeadBody));
    p.e().runSeconds(12.0);
    EXPECT_EQ(p.scene(), names::kLP2CreditsScene);
    EXPECT_EQ(log.count("\"Level Pack 2 Audio\""), 1u);
}

TEST(PackExits, BothPacksEndToEndWithTheFileCheckedAfterEveryExit) {
    {
        Pack p("LP1L1", 0, 0);
        // Level n must leave exactly n in the file, so a skipped or doubled raise shows at the
        // level where it happens.
        for (int n = 1; n <= 29; ++n) {
            const std::string scene = "LP1L" + std::to_string(n);
            ASSERT_EQ(p.scene(), scene);
            moveTo(p, names::kRealCompanion, "LP1 Exit Door");
            ASSERT_GT(p.runUntilSceneChanges(scene, 60), 0) << scene;
            p.e().runFrame();
            EXPECT_EQ(p.saveBytes(), saveJson(n, 0)) << scene;
        }
        // Level 30 ends at "Pack End" instead of a door, and the 120 frames leave room for its
        // one-second delay.
        moveTo(p, names::kRealCompanion, "Pack End");
        ASSERT_GT(p.runUntilSceneChanges("LP1L30", 120), 0);
        EXPECT_EQ(p.scene(), names::kLP1CreditsScene);
        ASSERT_GT(p.runUntilSceneChanges(std::string(names::kLP1CreditsScene), 60 * 60), 0);
        EXPECT_EQ(p.scene(), names::kMainMenuScene);
        p.e().runFrame();
        EXPECT_EQ(p.record().levelUnlockCompanion, 30);
        EXPECT_EQ(p.record().levelUnlock, 0);
        EXPECT_EQ(p.record().levelUnlockReset, 0);
    }
    {
        // A new Pack has its own engine and temporary folder, so the first pack's 30 is not
        // carried over.
        Pack p("LP2L10", 0, 0);
        for (int k = 10; k >= 2; --k) {
            const std::string scene = "LP2L" + std::to_string(k);
            ASSERT_EQ(p.scene(), scene);
            moveCatTo(p, "LP2 Exit Door");
            // Three frames are enough here because these doors load the next level without a fade;
            // only LP2L1 below needs the long limit for its farewell.
            ASSERT_GT(p.runUntilSceneChanges(scene, 3), 0) << scene;
            p.e().runFrame();
            EXPECT_EQ(p.saveBytes(), saveJson(0, 11 - k)) << scene;
        }
        moveCatTo(p, "LP2 Exit Door");
        ASSERT_GT(p.runUntilSceneChanges("LP2L1", 60 * 20), 0);
        EXPECT_EQ(p.saveBytes(), saveJson(0, 10));
        EXPECT_EQ(p.scene(), names::kLP2CreditsScene);
        ASSERT_GT(p.runUntilSceneChanges(std::string(names::kLP2CreditsScene), 90 * 60), 0);
        EXPECT_EQ(p.scene(), names::kMainMenuScene);
        p.e().runFrame();
        EXPECT_EQ(p.record().levelUnlockReset, 10);
        EXPECT_EQ(p.record().levelUnlockCompanion, 0);
    }
}
