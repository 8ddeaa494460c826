/*
 * Drives the level exit door in real scenes and checks what one pass through it does to the save
 * file, the progress record, the cover, the achievement service and the next scene. Level prepares
 * the stored state, loads a scene and runs its first frame; the tests then mostly call the door
 * directly, while one teleports the lead to it. What the door does at once is checked right after
 * the call, and scene changes only after more frames. The record's counter and the save file must
 * be in place before the scene loads, because they decide whether an exit counts as progress.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "game/flow/achievements/achievements.h"
#include "game/flow/achievements/trophie_manager.h"
#include "game/flow/exits/exit_level_door.h"
#include "tests/flow/road_fixture.h"

using namespace game;
using roadtest::Road;
using testing_support::LogCapture;

namespace {

// Builds the exact text expected on file. Tests compare it byte for byte, so key order and the
// lack of spaces matter; the other two counters stay 0 because main levels must not touch them.
std::string saveJson(int main) {
    return "{\"levelUnlock\":" + std::to_string(main) + ",\"levelUnlockCompanion\":0,\"levelUnlockReset\":0}";
}

// A main level of the stand-in set, entered with a given counter already on file.
struct Level : Road {
    // The service and the template are registered before the scene loads, so they are there from
    // its first frame.
    Level(const std::string& scene, int counter, const std::string& platformId = "linux") : Road(platformId) {
        service = std::make_shared<eng::LocalAchievementService>();
        platform().setAchievementService(service);
        // A stand-in for the world-end advert: it records that it was made and does nothing.
        e().registerTemplate("World End Advert", eng::Json{{"name", "World End Advert"}});
        record().levelUnlock = counter;
        // The record and the file start with the same counter. With 0 nothing is written here, so
        // a save found later in such a test came from the exit.
        if (counter > 0) testing_support::writeFile(savePath(), saveJson(counter));
        // Puts a checkpoint on file so that a test can see the door delete it.
        platform().settings().setInt(keys::kCheckPointGet, 1);
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(e().loadSceneNow(scene));
        e().runFrame();
        // This door belongs to the scene loaded here. A test that goes on to another scene must
        // look up the new door, as the first-level test does.
        door = e().find(names::kDoor)->getComponent<ExitLevelDoor>();
    }
    eng::Object& lead() { return *e().find(names::kLeadBody); }
    eng::ui::Image& cover() { return *e().find(names::kLoadingImage)->getComponent<eng::ui::Image>(); }
    std::shared_ptr<eng::LocalAchievementService> service;
    ExitLevelDoor* door = nullptr;
};

}  // namespace

// A level's number is (world - 1) * 10 + level, and an exit saves it only when it is above the
// stored counter. W2L3 is 13: with 12 stored it writes 13 once, with 40 stored the file keeps 40
// and no save is logged. The next scene loads in both cases.
TEST(ExitDoor, EachExitSavesOnlyWhenItRaisesAndLoadsTheNextScene) {
    struct Case {
        const char* scene;
        const char* platform;
        int counter;
        const char* next;   // scene after two frames ("" : stays)
        int fileCounter;    // counter on file afterwards (-1: no file)
        size_t saves;       // "Saving progress" lines
        const char* report; // achievement reported to the phone service ("" : none)
    };
    const Case cases[] = {
        {"W2L3", "linux", 40, "W2L4", 40, 0, ""},
        {"W2L3", "linux", 12, "W2L4", 13, 1, ""},
        {"W1L9", "linux", 0, "W1L10", 9, 1, ""},
        {"W1L10", "linux", 9, "W2L1", 10, 1, ""},      // the world report reaches no service on desktops
        {"W8L10", "web", 79, "W9L1", 80, 1, ""},
        {"W5L10", "android-phone", 49, "", 50, 1, "COMPLETE_WORLD_5"},
        {"W3L10", "ios-tablet", 60, "", 60, 0, "COMPLETE_WORLD_3"},
        {"W9L9", "linux", 88, "W9L10", 89, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " on " + c.platform + " with " + std::to_string(c.counter));
        Level l(c.scene, c.counter, c.platform);
        l.e().runFrame();  // the manager has started and knows the platform
        // Capture starts after the set-up, so the counts below cover the door's work alone.
        LogCapture log;
        l.door->entered(l.lead());
        // Cover and checkpoint are checked before another frame runs: both must change within the
        // call itself, not with the later scene load.
        EXPECT_EQ(l.cover().color, (eng::Color{1, 1, 1, 1}));
        EXPECT_EQ(l.cover().transform().localScale(), (eng::Vec3{1, 1, 1}));
        EXPECT_FALSE(l.platform().settings().hasKey(keys::kCheckPointGet));
        l.e().runFrames(2);
        EXPECT_EQ(l.scene(), *c.next ? c.next : c.scene);
        EXPECT_EQ(l.saveBytes(), saveJson(c.fileCounter));
        EXPECT_EQ(l.record().levelUnlock, c.fileCounter);
        EXPECT_EQ(log.count("Saving progress: "), c.saves);
        EXPECT_EQ(log.count(eng::LogKind::Error), 0u);
        // An empty report string selects the other branch. The W3L10 row has 60 stored, above its
        // own 30, yet still expects the report and the advert: through the door, neither depends
        // on the counter rising.
        if (*c.report) {
            ASSERT_EQ(l.service->reports.size(), 1u);
            EXPECT_EQ(l.service->reports[0].id, flow::achievementInfo(c.report)->serviceId);
            // On phones and tablets the advert decides what follows; the door loads nothing.
            eng::Object* advert = l.e().find("World End Advert(Clone)");
            ASSERT_TRUE(advert);
            EXPECT_EQ(advert->transform().position(), (eng::Vec3{0, 0, 0}));
            // Sixty more frames would reveal a delayed load or a second advert.
            l.e().runFrames(60);
            EXPECT_EQ(l.scene(), c.scene);
            EXPECT_EQ(l.e().findAll("World End Advert(Clone)").size(), 1u);
        } else {
            EXPECT_TRUE(l.service->reports.empty());
        }
    }
}

// Level 90 differs from other world ends: the cover is black instead of white, and no advert
// appears even on a phone. The save and the report do not wait for the delay. Running 2.9 s and
// then 0.2 s more brackets the three seconds.
TEST(ExitDoor, TheLastLevelSavesUnderABlackCoverAndLoadsTheCreditsAfterThreeSeconds) {
    Level l("W9L10", 89, "android-phone");
    l.e().runFrame();
    l.door->entered(l.lead());
    EXPECT_EQ(l.cover().color, (eng::Color{0, 0, 0, 1}));
    EXPECT_EQ(l.saveBytes(), saveJson(90));
    EXPECT_EQ(l.service->reportedIds(), std::vector<std::string>{std::string(flow::achievementInfo("COMPLETE_WORLD_9")->serviceId)});
    EXPECT_EQ(l.e().find("World End Advert(Clone)"), nullptr);
    l.e().runSeconds(2.9);
    EXPECT_EQ(l.scene(), "W9L10");
    l.e().runSeconds(0.2);
    EXPECT_EQ(l.scene(), names::kCreditsScene);
}

TEST(ExitDoor, TheFirstLevelStartsANewRunAfterTheExit) {
    Level l("W1L1", 0);
    auto* manager = l.e().find(names::kTrophieManager)->getComponent<TrophieManager>();
    // Cleared first, so that the true value expected below can only come from the exit.
    manager->noDeaths = false;
    l.door->entered(l.lead());
    EXPECT_TRUE(manager->newRun);
    EXPECT_TRUE(manager->noDeaths);
    EXPECT_EQ(l.saveBytes(), saveJson(1));
    l.e().runFrames(2);
    EXPECT_EQ(l.scene(), "W1L2");
    // Any later level leaves the run alone.
    manager->noDeaths = false;
    // The manager pointer taken in W1L1 is still used here, so this test relies on the manager
    // outliving the scene change. The door is looked up again because W1L2 has its own.
    l.e().find(names::kDoor)->getComponent<ExitLevelDoor>()->entered(l.lead());
    EXPECT_FALSE(manager->noDeaths);
}

TEST(ExitDoor, OnlyTheLeadBodyOpensTheDoorAndTheResumeRunsBeforeTheRoad) {
    Level l("W4L6", 10);
    // A stopped clock makes the resume visible: only the lead's entry may bring the scale back to
    // 1, and it must do so within the call, before the road loads the next scene.
    l.e().time().setTimeScale(0.0f);
    LogCapture log;
    l.door->entered(*l.e().find(names::liquid(3)));
    l.door->entered(*l.e().find(names::kCanvas));
    l.e().runFrames(2);
    EXPECT_EQ(l.e().time().timeScale(), 0.0f) << "no resume either";
    EXPECT_EQ(l.scene(), "W4L6");
    EXPECT_TRUE(l.platform().settings().hasKey(keys::kCheckPointGet));
    EXPECT_EQ(log.count("Saving progress: "), 0u);

    l.door->entered(l.lead());
    EXPECT_EQ(l.e().time().timeScale(), 1.0f);
    l.e().runFrames(2);
    EXPECT_EQ(l.scene(), "W4L7");
}

// Covers the path the direct calls skip, from the trigger to the door. The file goes from 0
// straight to 52, (6 - 1) * 10 + 2, so the exit stores the level's own number and does not add one
// to the counter.
TEST(ExitDoor, TheDoorTriggerIsEnteredByTheWalkingCat) {
    Level l("W6L2", 0);
    l.teleportLeadTo(names::kDoor);
    EXPECT_GT(l.runUntilSceneChanges("W6L2", 3), 0);
    EXPECT_EQ(l.scene(), "W6L3");
    EXPECT_EQ(l.saveBytes(), saveJson(52));
}

TEST(ExitDoor, ScenesOutsideTheTableAndBadNumbersAreLoggedOnlyInTheEditor) {
    for (const char* platformId : {"linux", "editor"}) {
        SCOPED_TRACE(platformId);
        const bool editor = std::string(platformId) == "editor";
        Road r(platformId);
        // A scene that holds a door but is not a main level.
        r.e().registerSceneData("W1L11", eng::Json::parse(R"({"objects": [
            {"name": "Canvas"}, {"template": "Loading Cover"}, {"template": "Exit Door"}]})"));
        ASSERT_TRUE(r.e().loadSceneNow("W1L11"));
        r.e().runFrame();
        auto* door = r.e().find(names::kDoor)->getComponent<ExitLevelDoor>();
        // This scene has no lead, so a bare object with the lead's name is made; the name is
        // enough for the door to accept it.
        auto& lead = r.e().createObject(std::string(names::kLeadBody));
        r.e().time().setTimeScale(0.0f);
        LogCapture log;
        door->entered(lead);
        r.e().runFrames(2);
        EXPECT_EQ(r.scene(), "W1L11");
        EXPECT_EQ(log.count("Saving progress: "), 0u);
        const std::string line =
            "Exit level code not complete or current level doesn't exist in the space-time continuum. "
            "Couldn't exit level: W1L11, with id: W1L11.";
        std::vector<std::string> errors;
        for (auto& [kind, text] : log.lines)
            if (kind == eng::LogKind::Error) errors.push_back(text);
        // The dispatcher is missing from this scene: its resume is named as missing, the road goes on.
        ASSERT_EQ(errors.size(), editor ? 2u : 1u);
        EXPECT_NE(errors[0].find("\"Canvas\""), std::string::npos);
        if (editor) {
            EXPECT_EQ(errors[1], line);
        }

        log.clear();
        // Two kinds of bad number: 95 lies beyond the last level, 90, and 12.5 is not whole.
        // Neither may load a scene or raise the record.
        door->ExitLevel(95.0f);
        door->ExitLevel(12.5f);
        r.e().runFrames(2);
        EXPECT_EQ(r.scene(), "W1L11");
        EXPECT_EQ(r.record().levelUnlock, 0) << "a number that is not a level raises nothing";
        EXPECT_EQ(log.count("Level number: 95 is not valid or second stage of code hasn't been programmed."),
                  editor ? 1u : 0u);
        EXPECT_EQ(log.count("Level number: 12.5 is not valid"), editor ? 1u : 0u);
    }
}

// LoadLevel is called directly here and decides by the stored counter. For level 30 on a phone, 29
// means a first finish, so the advert appears and the scene stays; 45 means the world was finished
// before, so W4L1 loads.
TEST(ExitDoor, LoadLevelShowsTheAdvertOnlyAtTheFirstFinishOfAWorld) {
    {
        Level l("W3L10", 29, "android-phone");
        l.door->LoadLevel(30.0f);
        EXPECT_TRUE(l.e().find("World End Advert(Clone)"));
        l.e().runFrames(2);
        EXPECT_EQ(l.scene(), "W3L10");
    }
    {
        Level l("W3L10", 45, "android-phone");
        l.door->LoadLevel(30.0f);
        EXPECT_FALSE(l.e().find("World End Advert(Clone)"));
        l.e().runFrames(2);
        EXPECT_EQ(l.scene(), "W4L1");
    }
}

TEST(ExitDoor, WorldNineDoorsGreyStepByStep) {
    // The grey falls by 0.05 a level, 0.85 - 0.05 * level: 0.8 at level 1, 0.65 at level 4, 0.4 at
    // level 9. A negative result means no tint, which is why the W9L10 door stays white below.
    EXPECT_FLOAT_EQ(ExitLevelDoor::worldNineGrey("W9L1"), 0.8f);
    EXPECT_FLOAT_EQ(ExitLevelDoor::worldNineGrey("W9L9"), 0.4f);
    EXPECT_LT(ExitLevelDoor::worldNineGrey("W9L10"), 0.0f);
    EXPECT_LT(ExitLevelDoor::worldNineGrey("W8L9"), 0.0f);
    {
        Level l("W9L4", 83);
        for (const char* name : {"Door", "Door Top"}) {
            eng::Color c = l.e().find(name)->getComponent<eng::SpriteRenderer>()->color;
            EXPECT_NEAR(c.r, 0.65f, 1e-6f) << name;
            EXPECT_NEAR(c.g, 0.65f, 1e-6f) << name;
            EXPECT_NEAR(c.b, 0.65f, 1e-6f) << name;
            EXPECT_EQ(c.a, 1.0f) << name;
        }
    }
    {
        Level l("W9L10", 89);
        EXPECT_EQ(l.e().find(names::kDoor)->getComponent<eng::SpriteRenderer>()->color, eng::Color::white());
    }
}
