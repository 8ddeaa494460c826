/*
 * Tests the engine's HTTP requests, URL opening and achievement answers, using a loopback server
 * on its own thread where real transfers are needed. Sending returns at once, and callbacks run
 * while the test pumps runFrame(), so tests loop over frames until a flag or counter changes. The
 * callbacks run on the test's own thread and can therefore write to captured locals without
 * locking. Where a server is used it is declared before the engine, so it outlives it.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <thread>

#include "app/setup.h"
#include "engine/platform/platform.h"
#include "tests/support/game_engine.h"
#include "tests/support/harness.h"

namespace {

// A local server on a free port, serving a few fixed answers.
struct Server {
    Server() {
        server.Get("/newsVersion.txt", [](const httplib::Request&, httplib::Response& res) { res.set_content("7", "text/plain"); });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // 5000 bytes lets one request exceed a limit of 4096 and another meet its limit
            // exactly.
            res.set_content(std::string(5000, 'x'), "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Far longer than the 0.3 s limit used with it, and long enough to show whether frames
            // are held up.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Puts what arrived into one string, so a single comparison checks the content type,
            // the header and the body.
            res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Token") + "|" + req.body,
                            "text/plain");
        });
        server.Get("/teapot", [](const httplib::Request&, httplib::Response& res) {
            res.status = 418;
            res.set_content("{\"errorMessage\":\"short and stout\"}", "application/json");
        });
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        // Binding before the thread starts means the port is known by the time url() is called.
        port = server.bind_to_any_port("127.0.0.1");
        // The wait that follows holds the constructor until the server is running, so no test
        // sends too early.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server() {
        // Must come before the join: it makes the listening call return. A std::thread destroyed
        // while still joinable would end the program.
        server.stop();
        thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

std::unique_ptr<eng::Engine> engineIn(const testing_support::TempDir& dir) {
    std::string error;
    return testing_support::gameEngineIn(dir, "", error);
}

}  // namespace

TEST(Http, AnswersArriveOnTheMainThreadAtTheStartOfAFrame) {
    Server server;
    testing_support::TempDir dir;
    auto e = engineIn(dir);
    auto& platform = *e->module<eng::Platform>();
    struct Case {
        std::string url;
        eng::HttpOptions options;
        bool ok;
        std::string body;
        const char* error;
    };
    // The options are a time limit in seconds and the largest body in bytes. The 0.3 s limit runs
    // out long before the 1.5 s answer.
    const Case cases[] = {
        {server.url("/newsVersion.txt"), {}, true, "7", ""},
        {server.url("/big"), {10.0, 4096}, false, "", "larger than 4096 bytes"},
        {server.url("/big"), {10.0, 5000}, true, std::string(5000, 'x'), ""},
        {server.url("/missing"), {}, false, "", "status 404"},
        {server.url("/slow"), {0.3, 1024}, false, "", "failed"},
        {server.url("/to-file"), {}, false, "", "failed"},
        {"file:///etc/passwd", {}, false, "", "Not an http or https address"},
        {"ftp://127.0.0.1/x", {}, false, "", "Not an http or https address"},
    };
    const auto mainThread = std::this_thread::get_id();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        bool answered = false;
        eng::HttpResponse got;
        platform.http().get(c.url, [&](const eng::HttpResponse& r) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            answered = true;
            got = r;
        }, c.options);
        // This holds for refused addresses too, although they need no transfer.
        EXPECT_FALSE(answered) << "never answered inside get()";
        // At least 10 ms per round gives about 4 seconds, so a lost answer fails the test and does
        // not hang it.
        for (int i = 0; i < 400 && !answered; ++i) {
            e->runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(answered);
        EXPECT_EQ(got.ok, c.ok) << got.error;
        EXPECT_EQ(got.body, c.body);
        // An empty text means that no error message is expected.
        if (*c.error) {
            EXPECT_NE(got.error.find(c.error), std::string::npos) << got.error;
        }
    }
}

TEST(Http, OnlyWebAddressesAreOpenedAndNeverThroughAShell) {
    testing_support::TempDir dir;
    auto e = engineIn(dir);
    auto& platform = *e->module<eng::Platform>();
    std::vector<std::string> opened;
    // Stands in for the real opener, so no browser starts and the list shows exactly which
    // addresses got through.
    platform.setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    testing_support::LogCapture log;
    EXPECT_TRUE(platform.openUrl("https://example.org/blog?a=1&b=2"));
    // The scheme is matched without regard to case, and the address is passed on unchanged.
    EXPECT_TRUE(platform.openUrl("HTTP://example.org"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://x.org/a b", "https://x.org/\n;rm -rf /",
                            "http://", "mailto:a@b.c", ""}) {
        EXPECT_FALSE(platform.openUrl(bad)) << bad;
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/blog?a=1&b=2", "HTTP://example.org"}));
    // One error for each of the seven refused addresses, the empty one included.
    EXPECT_EQ(log.count(eng::LogKind::Error), 7u);
}

TEST(Http, AnswersThatThrowAreLoggedAndTheOthersStillArrive) {
    testing_support::TempDir dir;
    auto e = engineIn(dir);
    auto& platform = *e->module<eng::Platform>();
    int delivered = 0;
    // Refused addresses are answered at the next poll without a request, all in one batch.
    platform.http().get("ftp://x", [&](const eng::HttpResponse&) { throw std::runtime_error("answer failed"); });
    platform.http().get("ftp://y", [&](const eng::HttpResponse&) { ++delivered; });
    platform.achievements().reportProgress("a", 100.0, [&](bool) { throw std::runtime_error("report failed"); });
    platform.achievements().reportProgress("b", 100.0, [&](bool) { ++delivered; });
    testing_support::LogCapture log;
    // In each pair the throwing answer was queued first, so if a throw cut the batch short,
    // `delivered` would stay below 2.
    e->runFrame();
    EXPECT_EQ(delivered, 2);
    EXPECT_EQ(log.count(eng::LogKind::Exception), 2u);
    EXPECT_TRUE(log.contains("Exception in engine (HTTP answer): answer failed"));
    EXPECT_TRUE(log.contains("Exception in engine (achievement report answer): report failed"));
}

namespace {

// Frames until `done` holds, sleeping a little between them so the loopback server can answer.
template <class Pred>
bool runUntil(eng::Engine& e, Pred done) {
    for (int i = 0; i < 400 && !done(); ++i) {
        e.runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more, so a condition met in the very last frame still counts.
    return done();
}

}  // namespace

TEST(Http, PostsCarryTheirBodyAndHeadersAndErrorBodiesComeBack) {
    Server server;
    testing_support::TempDir dir;
    auto e = engineIn(dir);
    auto& http = e->module<eng::Platform>()->http();
    eng::HttpRequest post;
    post.method = "POST";
    post.url = server.url("/echo");
    post.body = R"({"a":1})";
    post.headers = {"X-Token: t0k"};
    eng::HttpResponse echoed, teapot, smuggled;
    int answers = 0;
    http.send(post, [&](const eng::HttpResponse& r) { echoed = r, ++answers; });
    http.get(server.url("/teapot"), [&](const eng::HttpResponse& r) { teapot = r, ++answers; });
    // The line break would start a second header, so the request is refused. The first post must
    // be unaffected by this change: its echo still has to show t0k.
    post.headers = {"X-Token: a\r\nX-Other: b"};
    http.send(post, [&](const eng::HttpResponse& r) { smuggled = r, ++answers; });
    ASSERT_TRUE(runUntil(*e, [&] { return answers == 3; }));
    EXPECT_TRUE(echoed.ok) << echoed.error;
    // The test set no Content-Type; the first field shows the one that was added to the post.
    EXPECT_EQ(echoed.body, "application/json|t0k|{\"a\":1}");
    EXPECT_FALSE(teapot.ok);
    // A failed status still hands over its code and body, so callers can read the server's own
    // error text.
    EXPECT_EQ(teapot.status, 418);
    EXPECT_EQ(teapot.body, "{\"errorMessage\":\"short and stout\"}");
    EXPECT_FALSE(smuggled.ok);
    EXPECT_NE(smuggled.error.find("line break"), std::string::npos);
}

TEST(Http, ACancelledRequestIsNeverAnsweredAndNothingWaitsForIt) {
    Server server;
    testing_support::TempDir dir;
    auto e = engineIn(dir);
    auto& http = e->module<eng::Platform>()->http();
    int cancelledAnswers = 0, answers = 0;
    auto slow = http.get(server.url("/slow"), [&](const eng::HttpResponse&) { ++cancelledAnswers; });
    auto refused = http.get("ftp://x", [&](const eng::HttpResponse&) { ++cancelledAnswers; });
    // One answer cancels a request whose answer is due in the same poll.
    eng::HttpRequestId second = 0;
    http.get("ftp://first", [&](const eng::HttpResponse&) {
        ++answers;
        EXPECT_TRUE(http.cancel(second));
    });
    second = http.get("ftp://second", [&](const eng::HttpResponse&) { ++cancelledAnswers; });
    http.get(server.url("/newsVersion.txt"), [&](const eng::HttpResponse&) { ++answers; });
    EXPECT_TRUE(http.cancel(slow));
    EXPECT_TRUE(http.cancel(refused));
    EXPECT_FALSE(http.cancel(slow)) << "a request is cancelled once";
    ASSERT_TRUE(runUntil(*e, [&] { return answers == 2; }));
    EXPECT_EQ(cancelledAnswers, 0);
    // Nothing is pending even though the server may still be asleep in /slow, so cancelling does
    // not wait for the transfer.
    EXPECT_EQ(http.pending(), 0u);
    // A frame is never held up by a transfer in flight: a slow answer leaves frames running.
    http.get(server.url("/slow"), [&](const eng::HttpResponse&) { ++answers; });
    const auto before = std::chrono::steady_clock::now();
    // If a frame waited for the transfer, these five would take about 1.5 s and break the limit of
    // 1 s.
    for (int i = 0; i < 5; ++i) e->runFrame();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1000));
    EXPECT_EQ(answers, 2);
}
