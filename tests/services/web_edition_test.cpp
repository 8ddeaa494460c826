// The web edition: the host-page bridge, the web boot and the backend client, against a scripted
// page and a backend on the loopback address.
#include <gtest/gtest.h>

#include "engine/platform/files.h"
#include "game/flow/progress/save_progress.h"
#include "game/services/web/play_fab_manager.h"
#include "game/services/web/plimsa_plugin.h"
#include "tests/support/game_road.h"
#include "tests/support/local_server.h"

namespace {

using testing_support::LocalServer;
using Json = nlohmann::json;

// Runs the game on the web platform between a scripted host page and an HTTP backend on the local
// machine. The page's "Init" message gives the bridge a user id, which leads to the login and the
// intro; the login's answer brings a player id and a session token, and the client then asks for
// user data and statistics and keeps the answers. Frames drive the page's script, while backend
// answers arrive in real time, so tests count frames for the one and use pump() for the other. The
// constructor sets default answers, which a test replaces before making the request concerned.
struct Web {
    explicit Web(const std::string& platform = "web") : g({.platform = platform}) {
        page = std::make_shared<eng::ScriptedHostPage>();
        g.platform().setHostPage(page);
        g.platform().setServiceAddress("backend", backend.url());
        backend.answer("/login", Json{{"playerId", "P-77"}, {"newlyCreated", true}, {"sessionToken", "secret-token-9"}}.dump());
        backend.answer("/user-data/get", Json{{"data", {{"LevelUnlock", {{"value", "20"}}}}}}.dump());
        backend.answer("/statistics/get", R"({"statistics":[{"name":"jumps","value":12}]})");
    }
    // Keeps running frames until the condition holds or ms milliseconds have passed. A fixed
    // number of frames would not do here, as frames may run faster than the backend answers.
    bool pump(const std::function<bool()>& done, int ms = 5000) {
        return testing_support::pumpUntil([&] { g.frame(); }, done, ms);
    }
    // Null until a scene or a test has created a bridge.
    game::PlimsaPlugin* bridge() { return game::PlimsaPlugin::_instance.get(); }
    // The client sits on the same object as the bridge and is found by that object's name; null
    // when there is no such object.
    game::PlayFabManager* client() {
        eng::Object* o = g.find("PlimsaPlugin");
        return o ? o->getComponent<game::PlayFabManager>() : nullptr;
    }
    std::vector<LocalServer::Request> requests(const std::string& path) {
        std::vector<LocalServer::Request> out;
        for (auto& r : backend.requests())
            if (r.path == path) out.push_back(r);
        return out;
    }
    bool logMentions(std::string_view text) {
        for (const auto& [kind, line] : g.log.lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // Declared before the game, so it is destroyed after it and the server outlives a client that
    // may still be talking to it.
    LocalServer backend;
    road::TestGame g;
    std::shared_ptr<eng::ScriptedHostPage> page;
};

}  // namespace

TEST(WebBoot, TheGameWaitsForThePagesUserIdThenLogsInAndLoadsTheIntroAtOnce) {
    Web w;
    w.page->after("plimsa.start");
    w.page->wait(20);
    w.page->send("PlimsaPlugin", "Init", "user-42-long-id");
    w.g.boot();
    ASSERT_EQ(w.g.scene(), "Web Boot");
    // 15 frames are fewer than the script's wait of 20, so "Init" cannot have arrived yet.
    w.g.runFrames(15);
    EXPECT_EQ(w.g.scene(), "Web Boot") << "nothing goes on before the page has said who plays";
    EXPECT_EQ(w.page->calls(), std::vector<std::string>{"plimsa.start"});
    EXPECT_TRUE(w.backend.requests().empty());
    ASSERT_GT(w.g.runUntil([&] { return w.bridge() && w.bridge()->initialized; }, 30), 0);
    w.g.frame();
    EXPECT_EQ(w.g.scene(), "Intro") << "the login is sent and the intro loads in the frame of the message";
    ASSERT_TRUE(w.pump([&] { return w.requests("/statistics/get").size() == 1; }));
    auto login = Json::parse(w.requests("/login").at(0).body);
    EXPECT_EQ(login["customId"], "user-42-long-id");
    EXPECT_EQ(login["createAccount"], true);
    EXPECT_EQ(w.requests("/user-data/get").at(0).headers.at("X-Session-Token"), "secret-token-9");
    // User data and statistics come in separate answers, in either order, so both have to be
    // waited for.
    ASSERT_TRUE(w.pump([&] { return !w.client()->playerStats.empty() && !w.client()->playerData.empty(); }));
    EXPECT_EQ(w.client()->PlayFabId, "P-77");
    EXPECT_EQ(w.client()->GetDataValueForKey("LevelUnlock"), "20");
    EXPECT_EQ(w.client()->GetStatsValueForKey("jumps"), 12);
    EXPECT_EQ(w.client()->GetStatsValueForKey("falls"), -1);
    // The log keeps the first two characters and the length: user-42-long-id has 15.
    EXPECT_TRUE(w.g.log.contains("logging in with Plimsa ID: us…(15 characters)"));
    EXPECT_TRUE(w.g.log.contains("got PlayFabId: P-77"));
    EXPECT_TRUE(w.g.log.contains("(new account)"));
    // Searches for a part of the id and of the token, so a shortened form that gives away more
    // would fail as well.
    EXPECT_FALSE(w.logMentions("user-42")) << "the user id is never logged in full";
    EXPECT_FALSE(w.logMentions("secret-token")) << "nor is the session token";
    // A second "Init" changes the id only: no second login, no second intro.
    const auto loads = w.g.e().sceneLoadCount();
    w.page->send("PlimsaPlugin", "Init", "someone-else");
    w.g.runFrames(5);
    EXPECT_EQ(w.bridge()->userId, "someone-else");
    EXPECT_EQ(w.requests("/login").size(), 1u);
    EXPECT_EQ(w.g.e().sceneLoadCount(), loads);
    EXPECT_TRUE(w.g.failures().empty()) << w.g.failures().front();
}

TEST(WebBoot, AnInitBeforeTheLoaderStartsIsTakenUpAtItsStartAndASecondBridgeRemovesItself) {
    Web w;
    // The bridge of an earlier boot, already told who plays.
    eng::Object& first = w.g.e().createObject("PlimsaPlugin");
    // Both components go on one object, as client() expects to find them.
    first.addComponent<game::PlimsaPlugin>();
    first.addComponent<game::PlayFabManager>();
    w.page->after("plimsa.start");
    w.page->send("PlimsaPlugin", "Init", "early-user-1");
    w.g.runFrames(2);
    ASSERT_TRUE(w.bridge() && w.bridge()->initialized);
    // The boot scene brings a bridge of its own. The first one already holds the user id, so it
    // has to be the one that survives.
    ASSERT_TRUE(w.g.e().loadSceneNow("Web Boot"));
    w.g.runFrames(2);
    EXPECT_EQ(w.g.scene(), "Intro");
    EXPECT_EQ(w.g.e().findAll("PlimsaPlugin").size(), 1u) << "the newcomer removed itself";
    EXPECT_EQ(w.bridge(), first.getComponent<game::PlimsaPlugin>());
    EXPECT_EQ(w.bridge()->userId, "early-user-1");
    // Two bridges existed for a while, but the page is told of the start just once.
    EXPECT_EQ(w.page->calls(), std::vector<std::string>{"plimsa.start"});
    ASSERT_TRUE(w.pump([&] { return !w.requests("/login").empty(); }));
    EXPECT_EQ(Json::parse(w.requests("/login").at(0).body)["customId"], "early-user-1");
}

TEST(WebBoot, InsideTheEditorNoPageIsToldAndTheBootWaits) {
    Web w("editor");
    w.page->after("plimsa.start");
    // Never sent: the script waits for plimsa.start, and inside the editor that call is not made.
    w.page->send("PlimsaPlugin", "Init", "never");
    w.g.start("Web Boot");
    w.g.runFrames(60);
    EXPECT_TRUE(w.page->calls().empty());
    EXPECT_EQ(w.g.scene(), "Web Boot");
}

TEST(HostPageBridge, OnlyInitAndFullscreenToTheBridgeAreTaken) {
    Web w;
    w.g.start("Web Boot");
    w.g.runFrames(1);
    game::PlimsaPlugin* b = w.bridge();
    ASSERT_TRUE(b);
    int raised = 0;
    // Counts over the whole table, so the expected numbers add up from case to case and the order
    // of the cases matters.
    b->FullscreenChanged.subscribe([&](game::PlimsaPlugin&, const game::EmptyEventArgs&) { ++raised; });
    struct Case {
        const char* object;
        const char* name;
        const char* text;
        bool fullscreen;
        int raised;
        const char* logged;
    };
    // The flag carries over too. " FALSE " shows that spaces and letter case are ignored; "maybe"
    // leaves the flag at true and the count at 3. The last case shows that even "Init" is refused
    // when addressed to another object.
    const Case cases[] = {
        {"PlimsaPlugin", "Fullscreen", "true", true, 1, ""},
        {"PlimsaPlugin", "Fullscreen", " FALSE ", false, 2, ""},
        {"PlimsaPlugin", "Fullscreen", "true", true, 3, ""},
        {"PlimsaPlugin", "Fullscreen", "maybe", true, 3, "is neither true nor false"},
        {"PlimsaPlugin", "Exit", "", true, 3, "is not one the game takes"},
        {"PlimsaPlugin", "LoginToPlayFab", "x", true, 3, "is not one the game takes"},
        {"Save Progress", "Init", "x", true, 3, "has no receiver here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.text);
        // Cleared for each case, so a matching line must come from this message.
        w.g.log.clear();
        w.page->send(c.object, c.name, c.text);
        w.g.runFrames(1);
        EXPECT_EQ(b->isFullscreen, c.fullscreen);
        EXPECT_EQ(raised, c.raised);
        if (*c.logged) {
            EXPECT_TRUE(w.g.log.contains(c.logged));
        }
    }
    EXPECT_FALSE(b->initialized) << "no message but Init sets the user id";
    EXPECT_TRUE(w.requests("/login").empty());
    // Exit works from the game towards the page, although the same name sent by the page was
    // refused above.
    b->Exit();
    EXPECT_EQ(w.page->calls().back(), "plimsa.exit");
}

TEST(BackendClient, FailuresAndEmptyAnswersLeaveTheClientAsItWas) {
    Web w;
    w.g.start("Web Boot");
    w.g.runFrames(1);
    game::PlayFabManager* c = w.client();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetDataValueForKey("LevelUnlock"), "empty") << "before any answer";
    // A login the backend refuses: two lines, no retry, still logged out.
    w.backend.answer("/login", LocalServer::Answer{500, R"({"errorMessage":"The backend is down."})", 0, "application/json"});
    w.g.log.clear();
    c->LoginToPlayFab("some-user-id");
    ASSERT_TRUE(w.pump([&] { return w.g.log.contains("The backend is down."); }));
    // Ten more frames give a retry the chance to show up before the requests are counted.
    w.g.runFrames(10);
    EXPECT_EQ(w.g.failures(), (std::vector<std::string>{"Error logging in player with Plimsa User ID:", "The backend is down."}));
    EXPECT_EQ(w.requests("/login").size(), 1u);
    EXPECT_EQ(c->PlayFabId, "");
    // Data present, then an empty map: the earlier data stays.
    c->GetPlayerData();
    ASSERT_TRUE(w.pump([&] { return c->GetDataValueForKey("LevelUnlock") == "20"; }));
    // Replaced after the first data has arrived, so the next request gets an empty map while the
    // client already holds 20.
    w.backend.answer("/user-data/get", R"({"data":{}})");
    w.g.log.clear();
    c->GetPlayerData();
    ASSERT_TRUE(w.pump([&] { return w.g.log.contains("No user data available"); }));
    EXPECT_EQ(c->GetDataValueForKey("LevelUnlock"), "20");
    // An answer that is not JSON is a failure with its own two lines.
    w.backend.answer("/statistics/get", "<html>");
    w.g.log.clear();
    c->GetPlayerStats();
    ASSERT_TRUE(w.pump([&] { return w.g.log.contains("Got error retrieving user stats"); }));
    EXPECT_TRUE(w.g.log.contains("could not be read"));
    // The leaderboard's list fills when its answer comes.
    w.backend.answer("/leaderboard", R"({"entries":[{"position":0,"playerId":"P-1","displayName":"Ann","value":9}]})");
    // The call returns a shared list at once, still empty; the answer later fills that same list,
    // so the caller has to keep it.
    auto board = c->GetLeaderboard("jumps", 0);
    EXPECT_TRUE(board->empty());
    ASSERT_TRUE(w.pump([&] { return !board->empty(); }));
    EXPECT_EQ(board->at(0).displayName, "Ann");
    // Compared as parsed JSON, so the order of the keys in the body does not matter.
    EXPECT_EQ(Json::parse(w.requests("/leaderboard").at(0).body), (Json{{"statistic", "jumps"}, {"startPosition", 0}}));
}

TEST(BackendClient, TheMenusProgressLoadTakesTheBackendsCountersWithoutWritingTheFile) {
    Web w;
    // All three counters differ from what the backend sends, which is LevelUnlock 20 alone, so
    // each value read later shows where it came from.
    testing_support::writeFile(w.g.platform().persistentDataPath() + "/savedata.sav",
                               R"({"levelUnlock":35,"levelUnlockCompanion":8,"levelUnlockReset":2})");
    w.page->after("plimsa.start");
    w.page->send("PlimsaPlugin", "Init", "returning-player");
    w.g.boot();
    ASSERT_TRUE(w.pump([&] { return w.g.scene() == "Intro" && !w.requests("/user-data/get").empty(); }));
    ASSERT_GT(w.g.runUntilScene("Main Menu", 900), 0);
    w.g.runFrames(2);
    auto* record = w.g.find("Save Progress")->getComponent<game::SaveProgress>();
    // Replaced although 20 is lower than the file's 35: this load does not keep the larger value,
    // unlike the phone's cloud merge.
    EXPECT_EQ(record->levelUnlock, 20) << "the backend's value replaces the file's";
    EXPECT_EQ(record->levelUnlockCompanion, 8) << "a key the backend lacks ends the step";
    auto file = eng::files::readAllText(w.g.platform().persistentDataPath() + "/savedata.sav", 1000);
    EXPECT_EQ(file.text, R"({"levelUnlock":35,"levelUnlockCompanion":8,"levelUnlockReset":2})");
}

TEST(HostPageScript, ScriptsAreReadLineByLineAndBadLinesAreNamed) {
    std::string error;
    auto page = eng::ScriptedHostPage::parse("# c\nafter plimsa.start\n\nwait 3\nsend PlimsaPlugin Init a b c\nsend X Fullscreen\n",
                                             "page", error);
    ASSERT_TRUE(page) << error;
    // The comment and the blank line are not steps. The first send has a text with spaces in it,
    // and the second has no text at all.
    EXPECT_EQ(page->stepsLeft(), 4u);
    // Covers a negative and a non-numeric wait, too few and too many words, an unknown command, a
    // wait that is too long and a control character.
    for (const char* bad : {"wait -1", "wait x", "after", "after a b", "send PlimsaPlugin", "jump 3", "wait 2000000",
                            "send a b \x01"}) {
        error.clear();
        EXPECT_FALSE(eng::ScriptedHostPage::parse(std::string("# first\n") + bad, "page", error)) << bad;
        EXPECT_NE(error.find("page line 2"), std::string::npos) << error;
    }
}
