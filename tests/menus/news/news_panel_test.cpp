// The main menu's news panel against a real HTTP server on the loopback address.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/input/key.h"
#include "engine/ui/graphic.h"
#include "game/menus/news/clickable_web_link.h"
#include "game/menus/news/news_notification.h"
#include "game/services/desktop/steam_script_converter.h"
#include "tests/support/game_road.h"
#include "tests/support/local_server.h"

namespace {

using testing_support::LocalServer;

// The test for a new version compares the panel's texts with these four values, and serve() sends
// this document unless a test passes its own.
const char* kNewsJson = R"({"title":"Fresh","text":"Three new levels.","link":"https://x.test/a","linkText":"More"})";

// One server and one game that talk to each other. A test first sets up stored settings and served
// answers, then calls open(), then waits with settle() or pump(); answers and settings have to be
// in place before open(), because the start of the menu already asks for the version.
struct NewsMenu {
    explicit NewsMenu(const std::string& platform = "linux", bool storeMarker = false) : g({.platform = platform}) {
        // This replaces the news address before any scene runs. A test may still overwrite it
        // between construction and open(), as the one without a news server does.
        g.platform().setServiceAddress("news", server.url());
        if (storeMarker) {
            // The object carrying this component is what turns the folder from ".../itch" into
            // ".../Steam". It is created before the menu is loaded, so it has to be kept alive
            // across that load.
            eng::Object& m = g.e().createObject("This is not Steam");
            m.addComponent<game::SteamScriptConverter>();
            g.e().keepAlive(m);
        }
    }
    // Serves a version and the news in one folder ("/news/Linux/itch" ...).
    void serve(const std::string& folder, const std::string& version, const std::string& news = kNewsJson) {
        // The folder comes without a trailing slash: "/news/Linux/itch" becomes
        // "/news/Linux/itch/newsVersion.txt" and "/news/Linux/itch/news.txt".
        server.answer(folder + "/newsVersion.txt", version);
        server.answer(folder + "/news.txt", news);
    }
    void open() { g.start("Main Menu"); }
    bool pump(const std::function<bool()>& done, int ms = 5000) {
        return testing_support::pumpUntil([&] { g.frame(); }, done, ms);
    }
    // Frames until the server got `n` requests and every answer has been taken up.
    bool settle(size_t n) {
        // Both conditions are needed: nothing is pending before the first request goes out, and a
        // request is counted by the server before the game has its answer. The two extra frames
        // run only if the wait succeeded. The count runs from the start of the test, so a third
        // request is awaited with settle(3), and since more than `n` also passes, tests check the
        // exact number themselves.
        return pump([&] { return server.requests().size() >= n && g.platform().http().pending() == 0; }) &&
               (g.runFrames(2), true);
    }
    // Null when the object is not found or no longer has the behaviour; the web edition's test
    // relies on that.
    game::NewsNotification* news() {
        eng::Object* o = g.find("News");
        return o ? o->getComponent<game::NewsNotification>() : nullptr;
    }
    // Dereferences news() unchecked, so it may only be used after open() and on a platform where
    // the behaviour stays.
    eng::Object& panel() { return *news()->newsParent.get(); }
    std::string textOf(const char* child) {
        return panel().findChild(child)->getComponent<eng::ui::Text>()->text;
    }
    // Reads the file rather than the settings in memory, so a value that was set but not yet saved
    // does not show up. A file that cannot be opened gives an empty string.
    std::string storedOnDisk() {
        std::ifstream f(g.platform().configPath() + "/settings.json");
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    // The server is declared before the game because members are built in this order and destroyed
    // in reverse: its address exists when the constructor body needs it, and it outlives the game
    // that sends requests to it.
    LocalServer server;
    road::TestGame g;
};

}  // namespace

TEST(NewsPanel, ANewVersionIsStoredBeforeTheNewsIsFetchedAndTheNewsIsShown) {
    struct Case {
        const char* name;
        int stored;  // -1: no "NewsVersion" yet
        const char* served;
        bool shown;
        int storedAfter;
    };
    // A version is new when it differs from the stored one, not when it is higher: 2 after 3 opens
    // the panel. With no key stored the old version reads as 0, so a served 0 is not new, yet the
    // key is still written. The "\n" after some numbers checks that a line end does not spoil the
    // number.
    const Case cases[] = {
        {"first run, version 0", -1, "0\n", false, 0},
        {"first run, version 3", -1, "3\n", true, 3},
        {"same version", 3, "3", false, 3},
        {"a lower version is new too", 3, "2", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewsMenu m;
        if (c.stored >= 0) m.g.settings().setInt("NewsVersion", c.stored);
        m.serve("/news/Linux/itch", c.served);
        nlohmann::json onDiskWhenNewsAsked;
        // The hook looks at the settings file while the news request is being handled, so it
        // records what was saved before the news was answered. Parsing without exceptions keeps a
        // missing or incomplete file from throwing inside the hook.
        m.server.setHook([&](const LocalServer::Request& r, LocalServer::Answer&) {
            if (r.path.ends_with("/news.txt")) onDiskWhenNewsAsked = nlohmann::json::parse(m.storedOnDisk(), nullptr, false);
        });
        m.open();
        ASSERT_TRUE(m.settle(c.shown ? 2 : 1));
        EXPECT_EQ(m.g.settings().getInt("NewsVersion"), c.storedAfter);
        EXPECT_TRUE(m.g.settings().hasKey("NewsVersion"));
        EXPECT_EQ(m.panel().activeSelf(), c.shown);
        // An unchanged version must end after the version request; settle() would also accept more
        // requests, so the exact number is checked here.
        EXPECT_EQ(m.server.paths().size(), c.shown ? 2u : 1u);
        if (c.shown) {
            // The default of -1 tells a key that is missing on disk from a saved version.
            EXPECT_EQ(onDiskWhenNewsAsked.value("NewsVersion", -1), c.storedAfter) << onDiskWhenNewsAsked.dump();
            EXPECT_EQ(m.textOf("Title"), "Fresh");
            EXPECT_EQ(m.textOf("Text"), "Three new levels.");
            EXPECT_EQ(m.textOf("Link"), "More");
            EXPECT_EQ(m.panel().findChild("Link")->getComponent<game::ClickableWebLink>()->webAddress, "https://x.test/a");
            EXPECT_EQ(m.g.selectedName(), "News Notification Done Button");
        }
        // The streamed part is evaluated only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(m.g.failures().empty()) << m.g.failures().front();
    }
}

TEST(NewsPanel, EachPlatformAndEditionReadsItsOwnFolder) {
    struct Case {
        const char* platform;
        bool store;
        const char* folder;
    };
    // Only the three desktop systems have separate folders for the store and the other edition.
    // Phones and tablets with Android share one folder, and iOS and the editor read straight from
    // "/news".
    const Case cases[] = {
        {"linux", true, "/news/Linux/Steam"},   {"linux", false, "/news/Linux/itch"},
        {"windows", true, "/news/Windows/Steam"}, {"windows", false, "/news/Windows/itch"},
        {"macos", true, "/news/MacOS/Steam"},   {"macos", false, "/news/MacOS/itch"},
        {"android-phone", false, "/news/Android"}, {"android-tablet", false, "/news/Android"},
        {"ios-phone", false, "/news"},          {"editor", false, "/news"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + (c.store ? " store" : ""));
        NewsMenu m(c.platform, c.store);
        m.serve(c.folder, "1");
        m.open();
        ASSERT_TRUE(m.settle(2));
        // Comparing the whole list checks the order as well: the version first, then the news, and
        // no request to another folder.
        EXPECT_EQ(m.server.paths(), (std::vector<std::string>{std::string(c.folder) + "/newsVersion.txt",
                                                               std::string(c.folder) + "/news.txt"}));
        EXPECT_TRUE(m.panel().activeSelf());
    }
}

TEST(NewsPanel, TheWebEditionAsksForNothingAndShowsNothing) {
    NewsMenu m("web");
    m.serve("/news", "5");
    m.open();
    // No request is expected, so there is nothing for settle() to wait on; a fixed number of
    // frames gives an unwanted request time to appear.
    m.g.runFrames(30);
    EXPECT_EQ(m.news(), nullptr) << "the behaviour removes itself";
    EXPECT_TRUE(m.server.requests().empty());
    EXPECT_FALSE(m.g.settings().hasKey("NewsVersion"));
}

TEST(NewsPanel, FailuresAreLoggedAndLeaveTheVersionAsTheRulesSay) {
    struct Case {
        const char* name;
        LocalServer::Answer version;
        LocalServer::Answer news;
        size_t requests;
        int storedAfter;
        bool shown;
        std::vector<std::string> errors;  // parts of the error lines, in order
    };
    // An unusable version stops the sequence after one request and leaves the stored value at 0. A
    // usable one is stored before the news is fetched, so 4 stays even when the news then fails.
    // At the start of the menu the panel stays closed on a 404 but opens on a 200 whose body
    // cannot be read. 99999999999 consists of digits only but exceeds a 32-bit integer, whose
    // largest value is 2147483647.
    const Case cases[] = {
        {"version missing", {404, "gone"}, {}, 1, 0, false, {"failed with status 404"}},
        {"version not a number", {200, "abc"}, {}, 1, 0, false, {"\"abc\"", }},
        {"version out of range", {200, "99999999999"}, {}, 1, 0, false, {"not a decimal integer"}},
        {"news missing", {200, "4"}, {404, ""}, 2, 4, false, {"news.txt failed with status 404"}},
        {"news not JSON", {200, "4"}, {200, "<html>"}, 2, 4, true,
         {"Couldn't update news. More info below.", "not valid JSON"}},
        {"news not an object", {200, "4"}, {200, "[1,2]"}, 2, 4, true,
         {"Couldn't update news. More info below.", "does not hold a JSON object"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewsMenu m;
        m.server.answer("/news/Linux/itch/newsVersion.txt", c.version);
        m.server.answer("/news/Linux/itch/news.txt", c.news);
        m.open();
        ASSERT_TRUE(m.settle(c.requests));
        EXPECT_EQ(m.server.requests().size(), c.requests);
        EXPECT_EQ(m.g.settings().getInt("NewsVersion"), c.storedAfter);
        EXPECT_EQ(m.panel().activeSelf(), c.shown);
        auto errors = m.g.failures();
        // The sizes have to match before the loop, which uses one index for both lists.
        ASSERT_EQ(errors.size(), c.errors.size());
        for (size_t i = 0; i < errors.size(); ++i) EXPECT_NE(errors[i].find(c.errors[i]), std::string::npos) << errors[i];
        if (c.shown) {
            EXPECT_EQ(m.textOf("Title"), "News") << "the panel keeps the texts it had";
        }
    }
}

TEST(NewsPanel, AMissingFieldOrOneThatIsNotATextStaysEmpty) {
    // Covers a field of the wrong type, a null, an absent one ("link") and an unknown extra one;
    // none of them makes the parse fail or disturbs the title.
    auto n = game::NewsNotification::News::fromJson(R"({"title":"T","text":7,"linkText":null,"extra":{"a":1}})");
    EXPECT_EQ(n.title, "T");
    EXPECT_EQ(n.text, "");
    EXPECT_EQ(n.link, "");
    EXPECT_EQ(n.linkText, "");
    // Two hundred unclosed brackets are not valid JSON. The JSON library's own exceptions do not
    // derive from std::runtime_error, so this also checks that fromJson reports the failure with
    // its own type.
    EXPECT_THROW(game::NewsNotification::News::fromJson(std::string(200, '[')), std::runtime_error);
}

TEST(NewsPanel, AServerThatIsNotThereLeavesTheMenuRunningWithOneLine) {
    NewsMenu m;
    m.server.stop();
    m.open();
    // No request reaches a stopped server, so settle() could never succeed; the first logged
    // failure is the signal instead.
    ASSERT_TRUE(m.pump([&] { return !m.g.failures().empty(); }));
    // A second of frames or so in which a repeated attempt would add another line.
    m.g.runFrames(60);
    ASSERT_EQ(m.g.failures().size(), 1u);
    EXPECT_NE(m.g.failures()[0].find("newsVersion.txt failed"), std::string::npos) << m.g.failures()[0];
    EXPECT_EQ(m.g.scene(), "Main Menu");
    EXPECT_FALSE(m.panel().activeSelf());
    EXPECT_EQ(m.g.selectedName(), "Start Button");
}

TEST(NewsPanel, LeavingTheMenuDuringARequestCancelsIt) {
    NewsMenu m;
    // The answer is held back for 400 ms, long enough to leave the menu while the request is still
    // open.
    m.server.answer("/news/Linux/itch/newsVersion.txt", LocalServer::Answer{200, "9", 400});
    m.open();
    // Waiting until the server has the request makes sure that a running request is cancelled, not
    // one that was never sent.
    ASSERT_TRUE(m.pump([&] { return !m.server.requests().empty(); }));
    EXPECT_EQ(m.g.platform().http().pending(), 1u);
    m.g.e().loadScene("Intro");
    m.g.runFrames(2);
    EXPECT_EQ(m.g.platform().http().pending(), 0u) << "cancelled with the menu";
    // Sleeps past the 400 ms delay and then runs frames, so a late answer would have its chance to
    // store version 9 or to reach a destroyed behaviour.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    m.g.runFrames(5);
    EXPECT_EQ(m.g.settings().getInt("NewsVersion"), 0);
    EXPECT_EQ(m.g.log.count(eng::LogKind::Exception), 0u);
    EXPECT_EQ(m.server.requests().size(), 1u);
}

TEST(NewsPanel, TheLinkOpensOnlyWebAddresses) {
    struct Case {
        const char* link;
        bool opened;
    };
    // The scheme is compared without regard to case, and plain http is accepted. A good scheme is
    // not enough: the last address starts with https but contains spaces and is refused. The empty
    // link is refused and logged like the others.
    const Case cases[] = {{"https://x.test/a", true},       {"HTTP://x.test/b?c=d", true}, {"file:///a/b.txt", false},
                          {"javascript:alert(1)", false},   {"x-custom:foo", false},       {"", false},
                          {"https://x.test/a b; rm -rf ~", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        NewsMenu m;
        nlohmann::json news = {{"title", "T"}, {"text", "B"}, {"link", c.link}, {"linkText", "Open me"}};
        m.serve("/news/Linux/itch", "1", news.dump());
        m.open();
        ASSERT_TRUE(m.settle(2));
        // The click itself succeeds for a refused link too; the difference shows only in the
        // opened addresses and the log.
        ASSERT_TRUE(m.g.click("Link"));
        EXPECT_EQ(m.g.openedUrls, c.opened ? std::vector<std::string>{c.link} : std::vector<std::string>{});
        EXPECT_EQ(m.g.log.count("Not opening the link"), c.opened ? 0u : 1u);
    }
}

TEST(NewsPanel, TheDoneButtonClosesThePanelAndGivesTheStartButtonTheFocusOnDesktops) {
    for (const char* platform : {"linux", "android-phone"}) {
        SCOPED_TRACE(platform);
        NewsMenu m(platform);
        m.serve(std::string(platform) == "linux" ? "/news/Linux/itch" : "/news/Android", "1");
        m.g.setControllers({"Pad"});
        m.open();
        ASSERT_TRUE(m.settle(2));
        ASSERT_TRUE(m.panel().activeSelf());
        ASSERT_EQ(m.g.selectedName(), "News Notification Done Button");
        m.g.submit();
        EXPECT_FALSE(m.panel().activeSelf());
        if (std::string(platform) == "linux") {
            // On the desktop, closing hands the focus to the start button; on the phone it must
            // not end up there, even with a controller connected.
            EXPECT_EQ(m.g.selectedName(), "Start Button");
        } else {
            EXPECT_NE(m.g.selectedName(), "Start Button");
        }
        // The news button opens it again and fetches the news once more.
        m.news()->ShowNewsNotification(true);
        // The news is already loaded from the start of the menu, so the panel opens at once,
        // before the new request is answered.
        EXPECT_TRUE(m.panel().activeSelf());
        ASSERT_TRUE(m.settle(3));
        // Index 1 is the first request for news.txt, so the third request asked for the news again
        // and not for the version.
        EXPECT_EQ(m.server.paths().back(), m.server.paths()[1]);
    }
}

// Closed with Return and no controller, the panel gives the focus back to the menu, so the
// arrows go on working there.
TEST(NewsPanel, ClosingThePanelGivesTheKeyboardItsFocusBack) {
    NewsMenu m;
    m.serve("/news/Linux/itch", "1");
    m.open();
    ASSERT_TRUE(m.settle(2));
    ASSERT_TRUE(m.panel().activeSelf());
    ASSERT_EQ(m.g.selectedName(), "News Notification Done Button");
    m.g.submit();
    EXPECT_FALSE(m.panel().activeSelf());
    EXPECT_EQ(m.g.selectedName(), "Start Button");
    // Moving on to the next button proves that the focus is usable by the keyboard and not just
    // set.
    m.g.press(eng::Key::DownArrow);
    EXPECT_EQ(m.g.selectedName(), "Settings Button");
    // The news came while the player was on another button: it gets the focus back.
    {
        NewsMenu late;
        // The 300 ms delay leaves time to move the selection to another button before the panel
        // takes the focus.
        late.server.answer("/news/Linux/itch/newsVersion.txt", LocalServer::Answer{200, "1", 300});
        late.server.answer("/news/Linux/itch/news.txt", kNewsJson);
        late.open();
        late.g.runFrames(1);
        late.g.press(eng::Key::DownArrow);
        ASSERT_EQ(late.g.selectedName(), "Settings Button");
        ASSERT_TRUE(late.settle(2));
        ASSERT_TRUE(late.panel().activeSelf());
        late.g.submit();
        EXPECT_EQ(late.g.selectedName(), "Settings Button");
    }
    // Opened with the mouse from the news button and closed again: the start button, since no
    // arrow leads away from the news button.
    ASSERT_TRUE(m.g.click("News Button"));
    // Two requests came from the start of the menu and the third from this click. The second menu
    // above has a server of its own and does not add to this count.
    ASSERT_TRUE(m.settle(3));
    ASSERT_TRUE(m.panel().activeSelf());
    m.g.submit();
    EXPECT_EQ(m.g.selectedName(), "Start Button");
}

TEST(NewsPanel, TheNewsButtonShowsOnlyWhereThereIsAPanel) {
    struct Case {
        const char* name;
        const char* platform;
        bool server;  // a news server address is set
        bool shown;
    };
    const Case cases[] = {
        {"desktop", "linux", true, true},
        {"desktop without a news server", "linux", false, false},
        {"web edition", "web", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewsMenu m(c.platform);
        // Version 0 equals the value read from an empty store, so the panel does not open by
        // itself and only the button's visibility is tested.
        m.serve(std::string(c.platform) == "web" ? "/news" : "/news/Linux/itch", "0");
        if (!c.server) m.g.platform().setServiceAddress("news", "");
        m.open();
        m.g.runFrames(5);
        // The hidden button has to be found as well, hence the search that includes inactive
        // objects. activeInHierarchy() also takes hidden parents into account.
        eng::Object* button = m.g.e().findAll("News Button", true).front();
        EXPECT_EQ(button->activeInHierarchy(), c.shown);
    }
}

// The news button never opens an empty panel: it opens when the fetched news arrives, and not
// at all when none does.
TEST(NewsPanel, TheNewsButtonOpensThePanelOnlyWithNews) {
    {
        NewsMenu m;
        m.serve("/news/Linux/itch", "0");  // the version seen already: no panel at the start
        m.open();
        ASSERT_TRUE(m.settle(1));
        ASSERT_FALSE(m.panel().activeSelf());
        ASSERT_TRUE(m.g.click("News Button"));
        // No frame has run since the click, so the news cannot have been taken up yet.
        EXPECT_FALSE(m.panel().activeSelf()) << "not before the news is there";
        ASSERT_TRUE(m.settle(2));
        EXPECT_TRUE(m.panel().activeSelf());
        EXPECT_EQ(m.textOf("Title"), "Fresh");
        EXPECT_EQ(m.g.selectedName(), "News Notification Done Button");
    }
    for (bool unreadable : {false, true}) {
        SCOPED_TRACE(unreadable ? "unreadable news" : "no answer");
        NewsMenu m;
        m.server.answer("/news/Linux/itch/newsVersion.txt", "0");
        // Unlike at the start of the menu, a 200 answer that cannot be read must not open the
        // panel when the button asked for it.
        m.server.answer("/news/Linux/itch/news.txt", unreadable ? LocalServer::Answer{200, "<html>"}
                                                                : LocalServer::Answer{503, ""});
        m.open();
        ASSERT_TRUE(m.settle(1));
        ASSERT_TRUE(m.g.click("News Button"));
        ASSERT_TRUE(m.settle(2));
        m.g.runFrames(10);
        EXPECT_FALSE(m.panel().activeSelf());
        // Unreadable news logs a general line and one with the cause; a bad status logs a single
        // line.
        EXPECT_EQ(m.g.failures().size(), unreadable ? 2u : 1u) << "the failure is logged";
        EXPECT_EQ(m.g.selectedName(), "News Button") << "the focus stays where it was";
    }
}
