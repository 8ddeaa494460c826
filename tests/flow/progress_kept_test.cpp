// A counter on disk never goes down, whoever writes the save file: the doors and pack ends of
// a level started straight from its scene (no menu has read the file), and a write after the
// web edition's load took lower values from the backend.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody2d.h"
#include "game/flow/exits/exit_level_door.h"
#include "game/flow/exits/lp1_end.h"
#include "game/flow/exits/lp2_exit_door.h"
#include "game/flow/progress/progress_json.h"
#include "game/flow/progress/save_data_writer.h"
#include "game/services/web/play_fab_manager.h"
#include "tests/flow/flow_fixture.h"
#include "tests/flow/road_fixture.h"

using flowtest::Counters;
using flowtest::json;
using namespace game;
using roadtest::Road;
using testing_support::LogCapture;

namespace {

enum class Writer { MainDoor, CompanionDoor, CompanionEnd, ResetDoor };

const char* nameOf(Writer w) {
    switch (w) {
        case Writer::MainDoor: return "main exit door";
        case Writer::CompanionDoor: return "companion-pack door";
        case Writer::CompanionEnd: return "companion-pack end";
        case Writer::ResetDoor: return "reset-pack door";
    }
    return "";
}

// Starts `scene` as `--scene` does (the record at zeros, the file unread), lets the writer
// finish the level, and returns the counters on disk afterwards.
Counters finish(Road& r, Writer w, const std::string& scene) {
    EXPECT_TRUE(r.e().loadSceneNow(scene));
    r.e().runFrames(2);
    switch (w) {
        case Writer::MainDoor:
            r.e().find(names::kDoor)->getComponent<ExitLevelDoor>()->entered(*r.e().find(names::kLeadBody));
            break;
        case Writer::CompanionDoor: {
            auto* hero = r.e().find(names::kRealCompanion)->getComponent<eng::RigidBody2D>();
            eng::Vec3 p = r.e().find("LP1 Exit Door")->transform().position();
            hero->setPosition({p.x, p.y});
            break;
        }
        case Writer::CompanionEnd:
            r.e().find("Pack End")->getComponent<LP1End>()->touched(*r.e().find(names::kRealCompanion));
            break;
        case Writer::ResetDoor:
            r.e().find("LP2 Exit Door")->getComponent<LP2exitDoor>()->entered(*r.e().find(names::kLeadBody));
            break;
    }
    EXPECT_GT(r.runUntilSceneChanges(scene, 120), 0) << "the writer finished the level";
    Counters out;
    auto onFile = flow::countersInJson(r.saveBytes());
    EXPECT_TRUE(onFile);
    if (onFile) out = Counters{(*onFile)[0], (*onFile)[1], (*onFile)[2]};
    return out;
}

}  // namespace

TEST(ProgressKept, EveryWriterWritesAtLeastWhatTheFileHoldsInEachCounter) {
    struct Case {
        Writer writer;
        const char* scene;
        Counters file;   // on disk before the level
        Counters after;  // on disk after its exit
    };
    const Case cases[] = {
        // The first level's door with a far-on save: nothing goes down.
        {Writer::MainDoor, "W1L1", {60, 30, 10}, {60, 30, 10}},
        {Writer::MainDoor, "W2L3", {0, 30, 10}, {13, 30, 10}},
        {Writer::MainDoor, "W2L3", {12, 0, 0}, {13, 0, 0}},
        {Writer::CompanionDoor, "LP1L3", {60, 30, 10}, {60, 30, 10}},
        {Writer::CompanionDoor, "LP1L3", {60, 2, 10}, {60, 3, 10}},
        {Writer::CompanionEnd, "LP1L30", {90, 5, 10}, {90, 30, 10}},
        {Writer::ResetDoor, "LP2L10", {60, 30, 10}, {60, 30, 10}},
        {Writer::ResetDoor, "LP2L4", {90, 0, 2}, {90, 0, 7}},
        // Only the counter the writer raises changes; the others are read back from disk.
        {Writer::MainDoor, "W1L1", {0, 17, 4}, {1, 17, 4}},
        {Writer::ResetDoor, "LP2L10", {45, 12, 0}, {45, 12, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.writer)) + " in " + c.scene + " over " + json(c.file));
        Road r;
        testing_support::writeFile(r.savePath(), json(c.file));
        ASSERT_EQ(flowtest::countersOf(r.record()), (Counters{0, 0, 0})) << "no menu has read the file";
        EXPECT_EQ(finish(r, c.writer, c.scene), c.after);
        // The record agrees with the disk afterwards, so a later write keeps it too.
        EXPECT_EQ(flowtest::countersOf(r.record()), c.after);
    }
}

TEST(ProgressKept, AWriteAfterTheBackendGaveLowerValuesKeepsTheFilesCounters) {
    flowtest::Game g("web");
    g.writeSave(json({35, 8, 2}));
    auto& backend = g.e().createObject("PlimsaPlugin").addComponent<PlayFabManager>();
    backend.playerData["LevelUnlock"] = {"20"};
    backend.playerData["LevelUnlockCompanion"] = {"3"};
    backend.playerData["LevelUnlockReset"] = {"1"};
    auto& r = g.addRecord();
    g.addWriter();
    g.e().runFrame();
    ASSERT_EQ(flowtest::countersOf(r), (Counters{20, 3, 1})) << "the backend's values replace the record";
    struct Step {
        Counters record;  // as a writer leaves it
        Counters file;    // written
    };
    for (Step s : {Step{{21, 3, 1}, {35, 8, 2}}, Step{{36, 3, 1}, {36, 8, 2}}, Step{{36, 9, 5}, {36, 9, 5}}}) {
        SCOPED_TRACE(json(s.record));
        r.levelUnlock = s.record.main;
        r.levelUnlockCompanion = s.record.companion;
        r.levelUnlockReset = s.record.reset;
        LogCapture log;
        ASSERT_TRUE(SaveDataWriter::SaveProgress(g.e()));
        EXPECT_EQ(g.saveBytes(), json(s.file));
        EXPECT_TRUE(log.contains("Saving progress: " + json(s.file) + " to file."));
        EXPECT_EQ(flowtest::countersOf(r), s.file);
    }
}
