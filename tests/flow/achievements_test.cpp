/*
 * Triggers achievement reports along different paths (the catch-up component, the run check, the
 * hidden spot, a direct report) and compares the ids a recording service received, in order. Phone
 * installs that service, creates the manager and runs one frame, because reports made before the
 * manager has started are dropped. Tests that need the manager absent, not yet started or built
 * from a template use a plain Game instead. The remaining tests load scenes to see which manager
 * and record are left, and with which values.
 */
#include <gtest/gtest.h>

#include "game/flow/achievements/achievement_check_script.h"
#include "game/flow/achievements/i_was_always_there.h"
#include "game/flow/achievements/show_game_center_achievements_button.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/flow/achievements/trophie_manager.h"
#include "game/shared/platform_access.h"
#include "tests/flow/flow_fixture.h"

using namespace game;

using flowtest::Counters;
using flowtest::Game;
using testing_support::LogCapture;

namespace {

// A phone game with a recording games service and a started manager.
struct Phone : Game {
    explicit Phone(const std::string& id = "android-phone") : Game(id) {
        service = std::make_shared<eng::LocalAchievementService>();
        platform().setAchievementService(service);
        manager = &e().createObject("TrophieManager").addComponent<TrophieManager>();
        // The manager starts during this frame. Until then `mobile` is not set and its reports do
        // not reach the service, so a test that reported straight after construction would record
        // nothing.
        e().runFrame();
    }
    std::vector<std::string> reported() const { return service->reportedIds(); }
    std::shared_ptr<eng::LocalAchievementService> service;
    // Points into an object the engine holds. Once a test destroys that object and runs a frame,
    // this pointer must not be used again.
    TrophieManager* manager;
};

}  // namespace

TEST(Achievements, CatchUpReportsWhatTheRecordProvesInTableOrder) {
    std::vector<std::string> allWorlds;
    for (int w = 1; w <= 9; ++w) allWorlds.push_back("ach_complete_world_" + std::to_string(w));
    // The first counter decides the world ids, the second the three lp1 ids and the third the
    // single lp2 id.
    struct Case {
        Counters record;
        std::vector<std::string> reports;
    };
    // World ids begin one short of a multiple of ten: 8 proves nothing, 9 proves world 1, 19 adds
    // world 2, and 89 already proves all nine, so 90 adds none. The lp counters need the full ten:
    // 19 gives only lp1_1 and 20 adds lp1_2, while 9 in the third counter gives nothing. The last
    // row holds values outside the normal range: the largest int still yields nine worlds and no
    // tenth, and -1 yields nothing.
    const Case cases[] = {
        {{8, 0, 0}, {}},
        {{9, 0, 0}, {"ach_complete_world_1"}},
        {{10, 0, 0}, {"ach_complete_world_1"}},
        {{19, 0, 0}, {"ach_complete_world_1", "ach_complete_world_2"}},
        {{89, 0, 0}, allWorlds},
        {{90, 0, 0}, allWorlds},
        {{0, 19, 0}, {"ach_complete_lp1_1"}},
        {{0, 20, 0}, {"ach_complete_lp1_1", "ach_complete_lp1_2"}},
        {{0, 30, 0}, {"ach_complete_lp1_1", "ach_complete_lp1_2", "ach_complete_lp1_3"}},
        {{0, 0, 9}, {}},
        {{0, 0, 10}, {"ach_complete_lp2"}},
        {{9, 10, 10}, {"ach_complete_world_1", "ach_complete_lp1_1", "ach_complete_lp2"}},
        {{2147483647, -1, 0}, allWorlds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.record));
        Phone p;
        p.addRecord(c.record);
        auto& check = p.e().createObject("achievementCheck(Clone)");
        check.addComponent<AchievementCheckScript>();
        // A Ref turns false when its object is gone, so it can still be asked after the frame in
        // which the object removes itself; the plain reference could not.
        eng::Ref<eng::Object> ref(&check);
        p.e().runFrame();
        // Comparing whole vectors also catches a wrong order or an id reported twice.
        EXPECT_EQ(p.reported(), c.reports);
        for (auto& r : p.service->reports) EXPECT_EQ(r.percent, 100.0);
        EXPECT_FALSE(ref) << "the catch-up removes its own object";
    }
}

TEST(Achievements, CatchUpWithoutManagerOrRecord) {
    {
        Game g("android-phone");
        auto service = std::make_shared<eng::LocalAchievementService>();
        g.platform().setAchievementService(service);
        // These counters would prove every id in the table, so an empty report list can only come
        // from the absent manager.
        g.addRecord({90, 30, 10});
        eng::Ref<eng::Object> check(&g.e().createObject("check"));
        check->addComponent<AchievementCheckScript>();
        g.e().runFrames(2);
        EXPECT_TRUE(service->reports.empty());
        EXPECT_FALSE(check) << "without a manager nothing is reported, and the catch-up still ends";
    }
    {
        // The opposite case: the manager is there but no record is, and the catch-up object has to
        // outlive its frames.
        Phone p;
        eng::Ref<eng::Object> check(&p.e().createObject("check"));
        check->addComponent<AchievementCheckScript>();
        p.e().runFrames(2);
        EXPECT_TRUE(p.service->reports.empty());
        EXPECT_TRUE(check) << "without a record the catch-up stays";
    }
}

TEST(Achievements, RunAchievementsFollowTheRunFlags) {
    struct Case {
        const char* name;
        bool startRun, death, kill, exitToMenu;
        std::vector<std::string> reports;
    };
    // Both ids need a started run. A death costs ach_god_mode, while a kill or leaving for the
    // menu costs ach_pacifist_run; each loss leaves the other id alone, and with both lost nothing
    // is reported.
    const Case cases[] = {
        {"no run started", false, false, false, false, {}},
        {"clean run", true, false, false, false, {"ach_pacifist_run", "ach_god_mode"}},
        {"one death, no kill", true, true, false, false, {"ach_pacifist_run"}},
        {"a kill", true, false, true, false, {"ach_god_mode"}},
        {"left a level for the menu", true, false, false, true, {"ach_god_mode"}},
        {"death and kill", true, true, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Phone p;
        if (c.startRun) p.manager->StartNewRun();
        if (c.death) p.manager->noDeaths = false;
        if (c.kill) p.manager->noEnemiesKilled = false;
        // Takes the engine and not the manager, so it has to find the manager itself. That is why
        // it can also be called in a game that has none, as at the end of this test.
        if (c.exitToMenu) flow::onExitToMenu(p.e());
        p.manager->CheckAdvancedTrophies();
        EXPECT_EQ(p.reported(), c.reports);
        // The flags are not reset by the check.
        p.service->reports.clear();
        p.manager->CheckAdvancedTrophies();
        EXPECT_EQ(p.reported(), c.reports);
    }
    // A new run starts every flag afresh.
    Phone p;
    p.manager->noDeaths = false;
    p.manager->noEnemiesKilled = false;
    p.manager->StartNewRun();
    EXPECT_TRUE(p.manager->newRun && p.manager->noDeaths && p.manager->noEnemiesKilled);
    // The exit step with no manager around does nothing.
    Game desktop;
    flow::onExitToMenu(desktop.e());
}

TEST(Achievements, SuccessIsLoggedWhenTheAnswerArrivesAndLateAnswersAreIgnored) {
    Phone p("ios-tablet");
    LogCapture log;
    // Callers pass the game's own key; the service receives the matching id, here
    // ach_complete_world_3.
    flow::reportAchievement(p.e(), "COMPLETE_WORLD_3");
    EXPECT_EQ(p.reported(), std::vector<std::string>{"ach_complete_world_3"});
    EXPECT_FALSE(log.contains("Mobile Success!")) << "the answer comes later, not inside the report";
    p.e().runFrame();
    EXPECT_EQ(log.count("Mobile Success!"), 1u);

    // Without this the success line from the first report would still be counted below.
    log.clear();
    p.service->succeed = false;
    flow::reportAchievement(p.e(), "GOD_MODE");
    p.e().runFrame();
    EXPECT_TRUE(log.lines.empty()) << "a failure is not logged";

    p.service->succeed = true;
    // Held answers stay in the service until deliverAnswers, which makes room to destroy the
    // manager between the report and its answer.
    p.service->holdAnswers = true;
    flow::reportAchievement(p.e(), "ALWAYS_THERE");
    p.e().destroy(p.manager->object());
    // The removal has to be carried out before the answer is delivered, or the manager would still
    // be there to log it.
    p.e().runFrames(2);
    // If no answer were pending, deliverAnswers would do nothing and the empty log below would
    // prove nothing.
    ASSERT_EQ(p.service->pendingAnswers(), 1u);
    p.service->deliverAnswers();
    EXPECT_TRUE(log.lines.empty()) << "an answer after the manager was removed causes nothing";
}

TEST(Achievements, DesktopAndWebReportNothingAndLogNothing) {
    for (const char* id : {"linux", "windows:store", "macos", "web", "editor"}) {
        SCOPED_TRACE(id);
        // Phone installs the recording service for these ids too, so an empty list means the game
        // held the report back, not that nobody was listening.
        Phone p(id);
        // Created after Phone, so lines logged while the game was being set up are not counted.
        LogCapture log;
        p.manager->StartNewRun();
        p.manager->CheckAdvancedTrophies();
        // Three routes are tried on each platform: the run check, this direct unlock, and the
        // catch-up with a record that would prove everything.
        p.manager->UnlockAchievement(1, "ach_complete_world_1", "COMPLETE_WORLD_1");
        p.addRecord({90, 30, 10});
        p.e().createObject("check").addComponent<AchievementCheckScript>();
        p.e().runFrames(2);
        EXPECT_TRUE(p.service->reports.empty());
        EXPECT_TRUE(log.lines.empty());
    }
}

TEST(Achievements, ReportsBeforeTheManagerStartedAreSilent) {
    Game g("android-phone");
    auto service = std::make_shared<eng::LocalAchievementService>();
    g.platform().setAchievementService(service);
    auto& m = g.e().createObject("TrophieManager").addComponent<TrophieManager>();
    // No frame has run yet, so the manager has not started. The frame below then turns `mobile`
    // on, which shows that only the timing kept this report back.
    m.UnlockAchievement(0, "ach_god_mode", "GOD_MODE");
    EXPECT_TRUE(service->reports.empty());
    g.e().runFrame();
    EXPECT_TRUE(m.mobile);
}

TEST(Achievements, HiddenSpotReportsOnEveryEntryOfTheLeadBody) {
    Phone p;
    auto& spot = p.e().createObject("Secret").addComponent<iWasAlwaysThere>();
    auto& lead = p.e().createObject("Liquid 0");
    auto& other = p.e().createObject("Liquid 1");
    // Calls the handler directly, without physics. Repeated entries are not merged: three calls
    // give three reports, and the call with "Liquid 1" adds none.
    for (int i = 0; i < 3; ++i) spot.entered(lead);
    spot.entered(other);
    EXPECT_EQ(p.reported(), (std::vector<std::string>(3, "ach_always_there")));
    // Without a manager the spot does nothing.
    p.e().destroy(p.manager->object());
    p.e().runFrame();
    spot.entered(lead);
    // Still the three from before: the entry after the manager's removal added nothing.
    EXPECT_EQ(p.service->reports.size(), 3u);
}

TEST(Achievements, ANewerManagerRemovesTheOlderOneAndItsRun) {
    Phone p;
    p.manager->StartNewRun();
    // Makes the old manager's flags differ from a new one's, so values carried over to the newer
    // manager would show up in the checks below.
    p.manager->noDeaths = false;
    eng::Ref<eng::Object> older(&p.manager->object());
    // The scene brings its own manager, so after the load two of them meet and one has to go.
    p.e().registerScene("Level", [](eng::Engine& e) { e.createObject("TrophieManager").addComponent<TrophieManager>(); });
    ASSERT_TRUE(p.e().loadSceneNow("Level"));
    p.e().runFrame();
    EXPECT_FALSE(older);
    auto all = p.e().findAll("TrophieManager");
    ASSERT_EQ(all.size(), 1u);
    auto* fresh = all[0]->getComponent<TrophieManager>();
    EXPECT_FALSE(fresh->newRun);
    EXPECT_TRUE(fresh->noDeaths);
    EXPECT_TRUE(fresh->noEnemiesKilled);
    EXPECT_TRUE(fresh->mobile);
}

TEST(Achievements, RecordAndManagerSurviveTwoSceneLoadsWithTheirValues) {
    Phone p;
    p.addRecord({37, 4, 2});
    p.manager->StartNewRun();
    // A started run with a death is not what a new manager holds, so finding both values after the
    // loads rules out a manager that was made afresh.
    p.manager->noDeaths = false;
    p.e().runFrame();  // the record keeps its holder from its start
    p.e().registerScene("A", [](eng::Engine& e) { e.createObject("A thing"); });
    p.e().registerScene("B", [](eng::Engine& e) { e.createObject("B thing"); });
    ASSERT_TRUE(p.e().loadSceneNow("A"));
    p.e().runFrame();
    ASSERT_TRUE(p.e().loadSceneNow("B"));
    p.e().runFrame();
    auto* r = p.e().find("Save Progress")->getComponent<SaveProgress>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(flowtest::countersOf(*r), (Counters{37, 4, 2}));
    auto* m = p.e().find("TrophieManager")->getComponent<TrophieManager>();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->newRun);
    EXPECT_FALSE(m->noDeaths);
    // Scene A's own object is gone, so the loads did replace the scene's content and the two
    // survivors were kept on purpose.
    EXPECT_EQ(p.e().find("A thing"), nullptr);
}

TEST(Achievements, AchievementsScreenButtonRemovesItself) {
    Game g;
    eng::Ref<eng::Object> button(&g.e().createObject("Achievements Button"));
    button->addComponent<ShowGameCenterAchievementsButton>();
    g.e().runFrame();
    EXPECT_FALSE(button);
}

TEST(Achievements, ProgressHolderTemplateCarriesRecordAndManagerAcrossScenes) {
    Game g("android-phone");
    testing_support::LogCapture log;
    ASSERT_NE(g.e().instantiate("Progress Holder"), nullptr);
    g.e().runFrame();
    auto* record = game::findComponent<SaveProgress>(g.e(), "Save Progress");
    auto* manager = game::findComponent<TrophieManager>(g.e(), "TrophieManager");
    ASSERT_NE(record, nullptr);
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->mobile);
    // Set after the template's objects have started, so the value has to be carried by the living
    // component and cannot come from the template.
    record->levelUnlock = 12;
    manager->StartNewRun();
    g.e().registerScene("A", [](eng::Engine&) {});
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(g.e().loadSceneNow("A"));
        g.e().runFrame();
    }
    // Compares addresses: the same component must still be there, not a copy with equal values.
    EXPECT_EQ(game::findComponent<SaveProgress>(g.e(), "Save Progress"), record);
    EXPECT_EQ(record->levelUnlock, 12);
    EXPECT_EQ(game::findComponent<TrophieManager>(g.e(), "TrophieManager"), manager);
    EXPECT_TRUE(manager->newRun);
    EXPECT_EQ(log.count(eng::LogKind::Error), 0u);
}

TEST(Achievements, HiddenSpotTriggerCountsEachPassOfTheLeadBody) {
    Phone p;
    auto& physics = eng::Physics2D::of(p.e());
    // Without gravity the bodies keep their height and cross the zone in a straight line.
    physics.setGravity({0.0f, 0.0f});
    auto& spot = p.e().createObject("Secret");
    auto& zone = spot.addComponent<eng::BoxCollider2D>();
    zone.setSize({1.0f, 1.0f});
    zone.setTrigger(true);
    spot.addComponent<iWasAlwaysThere>();
    auto body = [&](const char* name, float y) -> eng::RigidBody2D& {
        auto& o = p.e().createObject(name);
        o.transform().setPosition({-3.0f, y, 0.0f});
        auto& rb = o.addComponent<eng::RigidBody2D>();
        o.addComponent<eng::CircleCollider2D>().setRadius(0.2f);
        return rb;
    };
    auto& lead = body("Liquid 0", 0.0f);
    auto& other = body("Liquid 1", 0.1f);
    // Through the spot and back again, then once more: three entries of each body.
    for (float vx : {4.0f, -4.0f, 4.0f}) {
        lead.setVelocity({vx, 0.0f});
        other.setVelocity({vx, 0.0f});
        for (int i = 0; i < 100; ++i) p.e().runFrame(0.02);
    }
    // Both bodies pass three times, yet three reports are expected and not six, because "Liquid 1"
    // does not count.
    EXPECT_EQ(p.reported(), (std::vector<std::string>(3, "ach_always_there")));
}
