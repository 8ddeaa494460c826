// The phone services: the games-service sign-in, the cloud copy of the progress, and the
// world-end advert, against the local stand-ins of the games and ads services.
#include <gtest/gtest.h>

#include "engine/platform/files.h"
#include "engine/ui/graphic.h"
#include "game/flow/progress/save_progress.h"
#include "game/services/phone/advertisement_final_things.h"
#include "game/services/phone/android_save_data_writer.h"
#include "game/services/phone/google_play_log_in_button.h"
#include "tests/support/game_road.h"

namespace {

using game::AndroidSaveDataWriter;
using Bytes = eng::GamesService::Bytes;

// Runs the game as on an Android phone, with local games and ads services, and checks what it asks
// of them. Phone wires both services into the game; a test then sets up the save file and the
// service's answers, opens a scene, runs frames and reads back the recorded calls, the log and the
// save file. AndroidSaveDataWriter::loadedData is static: tests wait for it as the sign that the
// cloud load has ended, or set it to true beforehand to keep that load out of the way.
Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }
std::string textOf(const Bytes& b) { return std::string(b.begin(), b.end()); }
// Writes compact JSON with a fixed key order, because the tests compare it letter for letter with
// the save file and the committed bytes.
std::string counters(int a, int b, int c) {
    return "{\"levelUnlock\":" + std::to_string(a) + ",\"levelUnlockCompanion\":" + std::to_string(b) +
           ",\"levelUnlockReset\":" + std::to_string(c) + "}";
}

struct Phone {
    // The services are put in before a scene starts, so the scene's first calls already reach
    // them. The test keeps shared pointers to the same objects and can change their answers later
    // on.
    Phone() : g({.platform = "android-phone"}) {
        service = std::make_shared<eng::LocalGamesService>();
        g.platform().setGamesService(service);
        ads = std::make_shared<eng::LocalAdsService>();
        ads->supported = true;
        ads->showFrames = 5;
        g.platform().setAdsService(ads);
    }
    std::string savePath() { return g.platform().persistentDataPath() + "/savedata.sav"; }
    void writeSave(const std::string& text) { testing_support::writeFile(savePath(), text); }
    std::string saveFile() { return eng::files::readAllText(savePath(), 1000).text; }
    // A save file has to be written before this if the menu is to start from it.
    void openMenu() {
        g.start("Main Menu");
        g.runFrames(2);
    }
    // Looks the button up afresh on each call, as a reload of the menu replaces the object. It
    // dereferences what it finds, so the menu must be open on a phone.
    game::GooglePlayLogInButton& button() { return *g.find("Sign In Google Play")->getComponent<game::GooglePlayLogInButton>(); }
    std::string caption() { return g.find("Sign In Google Play Text")->getComponent<eng::ui::Text>()->text; }
    eng::Color logo() { return g.find("Sign In Google Play Logo")->getComponent<eng::ui::Image>()->color; }
    // Leaves out "activate", so that tests compare the sign-in and saved-game calls alone.
    std::vector<std::string> operations() {
        std::vector<std::string> out;
        for (const auto& c : service->calls)
            if (c.operation != "activate") out.push_back(c.operation);
        return out;
    }
    // The texts of the committed bytes, in the order of the calls.
    std::vector<std::string> commits() {
        std::vector<std::string> out;
        for (const auto& c : service->calls)
            if (c.operation == "commit") out.push_back(textOf(c.bytes));
        return out;
    }

    road::TestGame g;
    std::shared_ptr<eng::LocalGamesService> service;
    std::shared_ptr<eng::LocalAdsService> ads;
};

}  // namespace

TEST(CloudSave, SignInMergesTheCloudCopyFieldByFieldAndReloadsTheMenuOnce) {
    struct Case {
        const char* name;
        std::optional<std::string> cloud;  // nullopt: no copy yet
        std::string file;
        std::string fileAfter;
        bool reloaded;
        const char* logged;
    };
    // The merge keeps the larger value of each counter: cloud 30, 5, 0 and file 20, 10, 2 give 30,
    // 10, 2. A copy with levelUnlock alone counts as 50, 0, 0 and gives 50, 10, 2. In the last
    // three cases there is nothing usable to merge, so the file stays as it was and the menu is
    // not reloaded.
    const Case cases[] = {
        {"merge", counters(30, 5, 0), counters(20, 10, 2), counters(30, 10, 2), true, "Merge result is: " },
        {"a missing field counts 0", std::string(R"({"levelUnlock":50})"), counters(20, 10, 2), counters(50, 10, 2), true,
         "Cloud save progress is: {\"levelUnlock\":50,\"levelUnlockCompanion\":0,\"levelUnlockReset\":0}"},
        {"no copy yet", std::nullopt, counters(20, 10, 2), counters(20, 10, 2), false, "No data saved to the cloud yet..."},
        {"not a record", std::string("[]"), counters(20, 10, 2), counters(20, 10, 2), false, "Decoding cloud data from bytes."},
        {"a counter that is not an integer", std::string(R"({"levelUnlock":1e20})"), counters(20, 10, 2), counters(20, 10, 2),
         false, "Cloud data string: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Phone p;
        p.writeSave(c.file);
        // Without an entry the service has no copy at all, which is a different case from a copy
        // that cannot be decoded.
        if (c.cloud) p.service->saved["savedata.sav"] = bytesOf(*c.cloud);
        p.openMenu();
        ASSERT_EQ(p.caption(), "Log in");
        // Taken after the menu is open, so the difference below counts just the reloads that
        // follow the sign-in.
        const auto loads = p.g.e().sceneLoadCount();
        p.button().LogInGoogleGames();
        // The flag has to turn true in all five cases, also when the cloud holds no usable copy.
        ASSERT_GT(p.g.runUntil([&] { return AndroidSaveDataWriter::loadedData; }, 30), 0);
        // Leaves time for the reload and its commits, and for a second read to show up if there
        // were one.
        p.g.runFrames(30);
        EXPECT_EQ(p.saveFile(), c.fileAfter);
        EXPECT_EQ(p.g.e().sceneLoadCount() - loads, c.reloaded ? 1u : 0u);
        EXPECT_TRUE(p.g.log.contains(c.logged));
        EXPECT_EQ(p.service->count("read"), 1u) << "one successful read a run";
        EXPECT_EQ(p.g.log.count(eng::LogKind::Warning), 0u);
        // Every commit holds the merged counters, whenever its open answered.
        for (const auto& committed : p.commits()) EXPECT_EQ(committed, c.fileAfter);
        // The loop above passes on an empty list, so the merged cases also demand at least one
        // commit.
        if (c.reloaded) {
            EXPECT_FALSE(p.commits().empty());
            auto* record = p.g.find("Save Progress")->getComponent<game::SaveProgress>();
            EXPECT_EQ(game::ProgressCounters({record->levelUnlock, record->levelUnlockCompanion, record->levelUnlockReset}).toJson(),
                      c.fileAfter) << "the reloaded menu read the merged file";
            EXPECT_EQ(p.caption(), "Local Player") << "the reloaded menu shows the signed-in state at once";
        }
        EXPECT_FALSE(p.g.find("GPGS Cloud Loading Screen")) << "the wait screen is hidden";
    }
}

// Tries two ways to a save, a scene change and a direct SaveProgress call; while signed out
// neither may reach the service.
TEST(CloudSave, NothingIsAskedOfTheServiceWhileThePlayerIsNotSignedIn) {
    Phone p;
    p.openMenu();
    p.g.e().loadScene("Credits");
    p.g.runFrames(3);
    game::AndroidSaveDataWriter::SaveProgress(p.g.e());
    p.g.runFrames(3);
    EXPECT_EQ(p.operations(), std::vector<std::string>{});
    EXPECT_FALSE(p.g.log.contains("Saving progress to the cloud..."));
}

TEST(CloudSave, EverySceneChangeButTheIntroSavesOnceWhileSignedIn) {
    Phone p;
    p.service->setSignedIn(true);
    AndroidSaveDataWriter::loadedData = true;  // no cloud load in the way
    p.openMenu();
    p.g.runFrames(10);
    EXPECT_EQ(p.caption(), "Local Player");
    EXPECT_EQ(p.logo(), (eng::Color{0, 1, 0, 1}));
    // Opening the menu may have saved already, so later counts are measured against this one.
    const size_t before = p.service->count("commit");
    p.g.e().loadScene("Intro");
    p.g.runFrames(10);
    EXPECT_EQ(p.service->count("commit"), before) << "no save on the way into the intro";
    p.g.e().loadScene("Credits");
    p.g.runFrames(10);
    EXPECT_EQ(p.service->count("commit"), before + 1);
    // Counts log lines since the start, so each commit, including the earlier ones, must have
    // logged exactly one.
    EXPECT_EQ(p.g.log.count("Game Saved game at "), before + 1);
}

TEST(CloudSave, OneOpenAtATimeAndEachEndsAsTheRequestThatStartedIt) {
    Phone p;
    p.writeSave(counters(20, 10, 2));
    p.service->saved["savedata.sav"] = bytesOf(counters(5, 5, 5));
    p.service->answerAfterFrames = 3;
    // Answers for the first two opens; the third succeeds. The load therefore runs signIn, open
    // (timeout), open (internal error), open, read, and the save that waited follows with its own
    // open and commit.
    p.service->statuses["open"] = {eng::SavedGameStatus::TimeoutError, eng::SavedGameStatus::InternalError};
    p.openMenu();
    p.button().LogInGoogleGames();
    size_t most = 0;
    bool saved = false;
    for (int i = 0; i < 120 && !AndroidSaveDataWriter::loadedData; ++i) {
        p.g.frame();
        most = std::max(most, p.service->pendingAnswers());
        // A save asked for while the load's open is in flight waits; the load's open still reads.
        if (!saved && p.service->count("open") == 3) {
            game::AndroidSaveDataWriter::SaveProgress(p.g.e());
            saved = true;
        }
    }
    ASSERT_TRUE(AndroidSaveDataWriter::loadedData);
    p.g.runFrames(40);
    EXPECT_EQ(most, 1u) << "never two answers outstanding";
    EXPECT_EQ(p.g.log.count("Error opening save game: TimeoutError"), 1u);
    EXPECT_EQ(p.g.log.count("Error opening save game: InternalError"), 1u);
    auto ops = p.operations();
    ASSERT_GE(ops.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(ops.begin(), ops.begin() + 6),
              (std::vector<std::string>{"signIn", "open", "open", "open", "read", "open"}));
    EXPECT_EQ(ops[6], "commit");
    // The save was asked for before the merge, yet it carries the merged counters: the larger of
    // 20 and 5, 10 and 5, 2 and 5.
    for (const auto& committed : p.commits()) EXPECT_EQ(committed, counters(20, 10, 5));
}

TEST(SignIn, AFailedSignInIsRedAndAGoodOneGreenWithOneCatchUp) {
    for (bool succeeds : {false, true}) {
        SCOPED_TRACE(succeeds ? "succeeds" : "fails");
        Phone p;
        p.service->signInSucceeds = succeeds;
        // A bare object under a name of its own, so its clones can be counted to tell how many
        // times the catch-up was started.
        p.g.e().registerTemplate("Catch Up Probe", eng::Json{{"name", "Catch Up Probe"}});
        p.openMenu();
        p.button().achievementCheck = "Catch Up Probe";
        p.button().LogInGoogleGames();
        // Checked before a frame runs, because two frames later the screen must be gone again.
        EXPECT_TRUE(p.g.find("GPGS Loading Screen")) << "the wait screen shows during the sign-in";
        p.g.runFrames(2);
        EXPECT_FALSE(p.g.find("GPGS Loading Screen"));
        EXPECT_EQ(p.caption(), succeeds ? "Local Player" : "Login failed");
        EXPECT_EQ(p.logo(), succeeds ? (eng::Color{0, 1, 0, 1}) : (eng::Color{1, 0, 0, 1}));
        EXPECT_EQ(p.g.e().findAll("Catch Up Probe(Clone)").size(), succeeds ? 1u : 0u);
        // The single open begins the cloud load; after a failed sign-in there must be none.
        EXPECT_EQ(p.service->count("open"), succeeds ? 1u : 0u);
        if (succeeds) {
            // Pressed again while signed in: the name, and nothing new.
            p.g.runFrames(5);
            // Uses the raw call list, so even a new "activate" would be noticed.
            const auto calls = p.service->calls.size();
            p.button().LogInGoogleGames();
            p.g.runFrames(5);
            EXPECT_EQ(p.service->calls.size(), calls);
            EXPECT_EQ(p.g.e().findAll("Catch Up Probe(Clone)").size(), 1u);
        }
    }
}

TEST(SignIn, OffPhonesTheMenuHasNoSignInAndNoCloudWriter) {
    // Phone is tied to the android-phone platform, so the game and its service are put together by
    // hand here.
    road::TestGame g({.platform = "linux"});
    auto service = std::make_shared<eng::LocalGamesService>();
    g.platform().setGamesService(service);
    g.start("Main Menu");
    g.runFrames(3);
    EXPECT_FALSE(g.find("Sign In Google Play"));
    EXPECT_EQ(AndroidSaveDataWriter::instance(g.e()), nullptr);
    EXPECT_TRUE(service->calls.empty());
    EXPECT_FALSE(g.log.contains("Android savedata manager activated."));
}

TEST(WorldEndAdvert, TheFirstCompletionShowsAnAdvertAndEveryResultGoesOnToTheNextWorld) {
    struct Case {
        const char* name;
        int levelUnlock;
        bool supported;
        eng::AdResult result;
        bool advert;
    };
    // W3L10 ends world 3, whose progress value is 30. At 30 the advert is due; at 55 the player is
    // past it. On a device without ads the show request is still made, but nothing is showing and
    // the game moves on.
    const Case cases[] = {
        {"first completion", 30, true, eng::AdResult::Finished, true},
        {"skipped", 30, true, eng::AdResult::Skipped, true},
        {"failed", 30, true, eng::AdResult::Failed, true},
        {"no ads on this device", 30, false, eng::AdResult::Finished, true},
        {"already further on", 55, true, eng::AdResult::Finished, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Phone p;
        p.ads->supported = c.supported;
        p.ads->result = c.result;
        // Both levels are scenes without objects. Save Progress is found in W3L10 all the same, so
        // it does not come from the level's data.
        p.g.e().registerSceneData("W3L10", eng::Json{{"objects", eng::Json::array()}});
        p.g.e().registerSceneData("W4L1", eng::Json{{"objects", eng::Json::array()}});
        p.g.e().registerSceneData("Activation", eng::Json::parse(R"({"objects":[{"name":"A","components":[{"type":"AdvertisementalActivation"}]}]})"));
        p.g.start("Activation");
        p.g.runFrames(1);
        EXPECT_EQ(p.ads->initializeCalls, c.supported ? 1 : 0);
        EXPECT_FALSE(p.g.find("A")) << "the activation removes its object";
        ASSERT_TRUE(p.g.e().loadSceneNow("W3L10"));
        // Has to be set before the advert is created, because the choice to show it depends on
        // this value.
        p.g.find("Save Progress")->getComponent<game::SaveProgress>()->levelUnlock = c.levelUnlock;
        p.g.e().instantiate("World End Advert");
        p.g.runFrames(2);
        if (c.advert) {
            EXPECT_TRUE(p.g.log.contains("Showing ad."));
            EXPECT_EQ(p.ads->shown, std::vector<std::string>{"defaultZone"});
            EXPECT_EQ(p.ads->isShowing(), c.supported);
        } else {
            EXPECT_TRUE(p.g.log.contains("Not showing ad. Save progress is: 55"));
            EXPECT_TRUE(p.ads->shown.empty());
        }
        // The 5 frames an advert lasts fit inside the 20 allowed.
        ASSERT_GT(p.g.runUntilScene("W4L1", 20), 0);
        // Neither raised nor lowered: 30 is already the world's value and 55 lies beyond it.
        EXPECT_EQ(p.g.find("Save Progress")->getComponent<game::SaveProgress>()->levelUnlock, c.levelUnlock);
        EXPECT_TRUE(p.service->calls.empty()) << "no writer was ever made: no cloud save";
    }
}

TEST(WorldEndAdvert, TheAdvertRaisesTheProgressToTheWorldAndAsksForACloudSave) {
    Phone p;
    p.service->setSignedIn(true);
    AndroidSaveDataWriter::loadedData = true;
    // Opening the menu is what brings the cloud writer into being; without it the advert would
    // have nothing to save through.
    p.openMenu();
    p.g.runFrames(10);
    p.g.e().registerSceneData("W3L10", eng::Json{{"objects", eng::Json::array()}});
    p.g.e().registerSceneData("W4L1", eng::Json{{"objects", eng::Json::array()}});
    ASSERT_TRUE(p.g.e().loadSceneNow("W3L10"));
    p.g.runFrames(10);
    p.ads->initialize("id", false);
    p.g.find("Save Progress")->getComponent<game::SaveProgress>()->levelUnlock = 27;
    // Taken once the move to W3L10 has settled, since that scene change saves as well.
    const size_t opens = p.service->count("open");
    auto* advert = p.g.e().instantiate("World End Advert")->getComponent<game::AdvertisementFinalThings>();
    p.g.runFrames(1);
    // Called directly instead of waiting for the advert to end. No frame runs before the checks,
    // so both the step from 27 to 30 and the open request must happen within this call.
    advert->LoadNextLevel();
    EXPECT_EQ(p.g.find("Save Progress")->getComponent<game::SaveProgress>()->levelUnlock, 30);
    EXPECT_EQ(p.service->count("open"), opens + 1);
    // The name must be level 10 of a world the function accepts: W8L10 gives 8, W9L10 is out of
    // range and W3L1 is not a last level.
    EXPECT_EQ(game::AdvertisementFinalThings::worldEndOf("W8L10"), 8);
    EXPECT_EQ(game::AdvertisementFinalThings::worldEndOf("W9L10"), std::nullopt);
    EXPECT_EQ(game::AdvertisementFinalThings::worldEndOf("W3L1"), std::nullopt);
}
