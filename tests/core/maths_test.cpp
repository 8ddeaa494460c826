/*
 * Pins down the maths, random, log text and command-line helpers by calling each with ordinary,
 * edge and bad input, without building an engine. The tests share no variables, so each can be
 * read and run alone. Many inputs sit just on either side of a limit, so that moving the limit or
 * changing a rounding rule makes a test fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/run_options.h"
#include "tests/support/harness.h"

// A fraction outside 0 to 1 gives the nearer end, and a NaN fraction counts as 0 and gives the
// first colour.
TEST(Maths, BlendClampsItsFractionAndColoursStayUnclamped) {
    eng::Color a{0, 0, 0, 0}, b{1, 2, -1, 1};
    EXPECT_EQ(eng::lerp(a, b, 2.0f), b);
    EXPECT_EQ(eng::lerp(a, b, -1.0f), a);
    EXPECT_EQ(eng::lerp(a, b, NAN), a);
    EXPECT_EQ(eng::lerp(a, b, 0.5f), (eng::Color{0.5f, 1.0f, -0.5f, 0.5f}));
    eng::Color bright{5.1f, -3.0f, NAN, 1.0f};
    EXPECT_EQ(bright.r, 5.1f) << "stored unclamped";
    // Red 5.1 becomes 255, green -3 and blue NaN become 0, and alpha 1 becomes 255.
    EXPECT_EQ(bright.toRGBA8(), 0xFF0000FFu) << "clamped (NaN as 0) only when drawn";
}

// The numbers fit a limit of 1e-10 on the squared difference: 0.000009 squared is 8.1e-11 and
// passes, 0.00002 squared is 4e-10 and does not.
TEST(Maths, EqualityBelowOneTenBillionth) {
    EXPECT_TRUE(eng::approxEqual(eng::Color{1, 1, 1, 1}, eng::Color{1, 1, 1, 1.000009f}));
    EXPECT_FALSE(eng::approxEqual(eng::Color{1, 1, 1, 1}, eng::Color{1, 1, 1, 1.00002f}));
    EXPECT_TRUE(eng::approxEqual(eng::Vec3{0, 0, 0}, eng::Vec3{0.000007f, 0, 0}));
    EXPECT_FALSE(eng::approxEqual(eng::Vec3{0, 0, 0}, eng::Vec3{0.00002f, 0, 0}));
}

TEST(Maths, RoundingIsHalfToEven) {
    struct Case {
        float in, out;
    };
    for (Case c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{-2.5f, -2}, Case{999.5f, 1000},
                   Case{-100.5f, -100}, Case{0.49f, 0}, Case{-0.6f, -1}})
        EXPECT_EQ(eng::roundHalfEven(c.in), c.out) << c.in;
    // Too large a value stops at the largest int and NaN gives 0; a plain C++ cast is undefined
    // for both.
    EXPECT_EQ(eng::roundToIntHalfEven(1e20f), 2147483647);
    EXPECT_EQ(eng::roundToIntHalfEven(NAN), 0);
}

TEST(Maths, QuaternionsRoundTripEulerAngles) {
    eng::Quat q = eng::Quat::euler(10, 20, 30);
    eng::Vec3 e = q.eulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
    // A quarter turn about z carries the x axis onto the y axis, which fixes the direction of
    // positive angles.
    eng::Vec3 r = eng::Quat::euler(0, 0, 90) * eng::Vec3{1, 0, 0};
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
}

TEST(Random, RangesAndSeeds) {
    eng::Random r(42);
    std::set<int> seen;
    // With 2000 draws there is practically no chance of missing one of the values 1 to 6, which
    // the set must all hold afterwards.
    for (int i = 0; i < 2000; ++i) {
        int v = r.rangeInt(1, 7);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 7) << "the upper bound is excluded";
        seen.insert(v);
        float f = r.rangeFloat(1.0f, 1.2f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 1.2f);
    }
    EXPECT_EQ(seen.size(), 6u);
    // An empty range gives its lower bound.
    EXPECT_EQ(r.rangeInt(3, 3), 3);
    eng::Random a(7), b(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.rangeInt(0, 1000000), b.rangeInt(0, 1000000));
}

TEST(Log, HookIsNotReenteredAndTextsAreMadePrintable) {
    testing_support::LogCapture capture;
    int calls = 0;
    int id = eng::log::addHook([&](eng::LogKind, const std::string&) {
        // The count goes up before the inner message is logged, so a second entry into the hook
        // would show as 2.
        ++calls;
        eng::log::info("from inside the hook");
    });
    eng::log::warning("outer");
    // The hook refers to the local counter, so it has to be gone before this test returns.
    eng::log::removeHook(id);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(eng::printable("a\nb\x01"), "a\\x0ab\\x01");
    // The limit counts the characters kept; the dots come on top, so the result is 13 long.
    EXPECT_EQ(eng::printable(std::string(500, 'x'), 10), std::string(10, 'x') + "...");
}

TEST(RunOptions, ParsesEveryOptionAndRefusesBadOnes) {
    std::string err;
    auto o = eng::parseRunOptions({"--headless", "--scene", "W1L1", "--frames", "10", "--frame-time", "0.02",
                                   "--config-dir", "/tmp/c", "--data-dir", "/tmp/d", "--platform", "web",
                                   "--input-script", "in.txt", "--screenshot", "out.png", "--seed", "9"},
                                  err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(eng::parseRunOptions({"--frame-time", "0.3333"}, err)) << "the engine's longest frame is accepted";
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "W1L1");
    EXPECT_EQ(o->frames, 10);
    // An exact match needs the text to be read as a double; 0.02 passed through a float would
    // differ.
    EXPECT_EQ(o->frameTime, 0.02);
    EXPECT_EQ(o->configDir, "/tmp/c");
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->platform, "web");
    EXPECT_EQ(o->inputScript, "in.txt");
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_EQ(o->seed.value_or(0), 9u);
    EXPECT_EQ(o->newsServer, eng::kDefaultNewsServer) << "the local news server unless told otherwise";
    EXPECT_EQ(o->backendServer, eng::kDefaultBackendServer);
    auto services = eng::parseRunOptions({"--news-server", "https://n.test/base/", "--backend-server", "off"}, err);
    ASSERT_TRUE(services) << err;
    // The slash at the end is dropped, and below "off" is stored as an empty address.
    EXPECT_EQ(services->newsServer, "https://n.test/base");
    EXPECT_EQ(services->backendServer, "");
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--frames"}, {"--frames", "0"}, {"--frames", "ten"}, {"--frame-time", "-1"},
             {"--frame-time", "nan"}, {"--seed", "-3"}, {"--scene", ""},
             // Longer than the longest frame the engine steps (it would be cut in silence).
             {"--frame-time", "0.34"}, {"--frame-time", "1"},
             // Scene names stay inside the scenes folder.
             {"--scene", "../../tests/x"}, {"--scene", "/etc/passwd"},
             // Service addresses are web addresses without a query.
             {"--news-server", "file:///etc"}, {"--news-server", "http://"}, {"--backend-server", "http://a b"},
             {"--news-server", "http://x?y=1"}}) {
        // Cleared for each case, so that a message left by the case before cannot satisfy the last
        // check.
        err.clear();
        EXPECT_FALSE(eng::parseRunOptions(bad, err)) << bad[0];
        EXPECT_FALSE(err.empty());
    }
}
