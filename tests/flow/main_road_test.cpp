// The main track end to end: start-up, ninety level exits, the credits and back to the menu, with
// the save file checked byte for byte after every exit.
#include <gtest/gtest.h>

#include "game/flow/achievements/trophie_manager.h"
#include "game/flow/progress/save_data_writer.h"
#include "game/shared/scene_names.h"
#include "tests/flow/road_fixture.h"

using namespace game;
using roadtest::Road;
using testing_support::LogCapture;

namespace {

std::string saveJson(int main) {
    return "{\"levelUnlock\":" + std::to_string(main) + ",\"levelUnlockCompanion\":0,\"levelUnlockReset\":0}";
}

// Start-up as the boot scene does it: the progress is loaded, then the first level.
void boot(Road& r) {
    r.e().registerSceneData(std::string(names::kMainMenuScene), eng::Json::parse(R"({"objects": [
        {"name": "Save Data Writer", "components": [{"type": "SaveDataWriter"}]}]})"));
    r.e().createObject(std::string(names::kSaveDataWriter)).addComponent<SaveDataWriter>();
    r.e().runFrame();
    ASSERT_EQ(r.saveBytes(), saveJson(0));
    ASSERT_TRUE(r.e().loadSceneNow(std::string(names::kFirstLevelScene)));
    r.e().runFrame();
}

// Walks through the door of the active level; false (with a failure) when nothing changes.
bool exitLevel(Road& r, int maxFrames) {
    const std::string from = r.scene();
    r.teleportLeadTo(names::kDoor);
    const int frames = r.runUntilSceneChanges(from, maxFrames);
    EXPECT_GT(frames, 0) << "no scene change after the door of " << from;
    if (frames <= 0) return false;
    r.e().runFrame();  // the level's first frame
    return true;
}

}  // namespace

TEST(MainRoad, FromStartUpThroughNinetyLevelsAndTheCreditsBackToTheMenu) {
    Road r;
    LogCapture log;
    boot(r);
    ASSERT_EQ(log.count(eng::LogKind::Error), 1u) << "only the missing save file of the first run";
    log.clear();

    auto* manager = r.e().find(names::kTrophieManager)->getComponent<TrophieManager>();
    for (int n = 1; n <= 90; ++n) {
        const std::string scene = scenes::sceneOf({scenes::Track::Main, n});
        ASSERT_EQ(r.scene(), scene);
        r.platform().settings().setInt(keys::kCheckPointGet, 1);
        const size_t savesBefore = log.count("Saving progress: ");
        ASSERT_TRUE(exitLevel(r, n == 90 ? 200 : 3)) << scene;
        EXPECT_EQ(r.saveBytes(), saveJson(n)) << "after " << scene;
        EXPECT_EQ(log.count("Saving progress: "), savesBefore + 1) << scene;
        EXPECT_FALSE(r.platform().settings().hasKey(keys::kCheckPointGet)) << scene;
        const std::string expected = n == 90 ? std::string(names::kCreditsScene) : scenes::sceneOf({scenes::Track::Main, n + 1});
        ASSERT_EQ(r.scene(), expected) << "after " << scene;
        if (n == 1) {
            EXPECT_TRUE(manager->newRun);
        }
    }

    // The credits run back to the menu by themselves.
    const double start = r.e().time().time();
    const int frames = r.runUntilSceneChanges(std::string(names::kCreditsScene), 60 * 60);
    ASSERT_GT(frames, 0) << "the credits did not return within 60 s";
    EXPECT_LT(r.e().time().time() - start, 60.0);
    EXPECT_EQ(r.scene(), names::kMainMenuScene);
    EXPECT_EQ(r.platform().settings().getInt(keys::kShowUnlockMessage), 1);

    // The menu loads the progress: the file is read, nothing is written.
    const size_t savesBefore = log.count("Saving progress: ");
    r.e().runFrame();
    EXPECT_EQ(log.count("Save data progress checked."), 1u);
    EXPECT_EQ(r.record().levelUnlock, 90);
    EXPECT_EQ(r.record().levelUnlockCompanion, 0);
    EXPECT_EQ(r.record().levelUnlockReset, 0);
    EXPECT_EQ(r.saveBytes(), saveJson(90));

    // A replay from the menu saves nothing.
    ASSERT_TRUE(r.e().loadSceneNow("W2L3"));
    r.e().runFrame();
    ASSERT_TRUE(exitLevel(r, 3));
    EXPECT_EQ(r.scene(), "W2L4");
    EXPECT_EQ(log.count("Saving progress: "), savesBefore);
    EXPECT_EQ(r.saveBytes(), saveJson(90));

    EXPECT_EQ(log.count(eng::LogKind::Error), 0u);
    for (auto& [kind, text] : log.lines)
        if (kind == eng::LogKind::Error || kind == eng::LogKind::Exception) ADD_FAILURE() << text;
}

TEST(MainRoad, OnAPhoneTheFirstWorldEndsAtTheAdvert) {
    Road r("android-phone");
    r.e().registerTemplate("World End Advert", eng::Json{{"name", "World End Advert"}});
    LogCapture log;
    boot(r);
    log.clear();
    for (int n = 1; n <= 9; ++n) {
        ASSERT_TRUE(exitLevel(r, 3));
        EXPECT_EQ(r.saveBytes(), saveJson(n));
    }
    ASSERT_EQ(r.scene(), "W1L10");
    r.teleportLeadTo(names::kDoor);
    EXPECT_EQ(r.runUntilSceneChanges("W1L10", 120), -1) << "the advert decides what follows";
    EXPECT_EQ(r.e().findAll("World End Advert(Clone)").size(), 1u);
    EXPECT_EQ(r.saveBytes(), saveJson(10));
    EXPECT_EQ(log.count(eng::LogKind::Error), 0u);
}
