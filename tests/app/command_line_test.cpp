// Runs the game executable as a player's shell would.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "tests/support/harness.h"

namespace {

// A status of -1 means that no exit code came back: the pipe did not open, or the shell did not
// exit normally.
struct GameRun {
    int status;
    std::string output;
};

GameRun runGame(const std::string& args) {
    // The arguments go to the shell unquoted, so one string can carry several options split at
    // spaces. Folding stderr into stdout puts error messages into `output` too.
    std::string cmd = std::string(GAME_BINARY) + " " + args + " 2>&1";
    GameRun r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    // The loop above reads to end of file first, so the game cannot block on a full pipe while
    // pclose waits for it.
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

}  // namespace

TEST(CommandLine, HeadlessRunOfSomeFramesEndsCleanly) {
    testing_support::TempDir config, data;
    GameRun r = runGame("--headless --frames 5 --config-dir " + config.str() + " --data-dir " + data.str());
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(CommandLine, HelpListsTheOptions) {
    GameRun r = runGame("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* opt : {"--headless", "--scene", "--frames", "--frame-time", "--config-dir", "--data-dir",
                            "--platform", "--input-script", "--screenshot", "--seed"})
        EXPECT_NE(r.output.find(opt), std::string::npos) << opt;
}

TEST(CommandLine, BadOptionsEndWithAMessageAndNonZeroStatus) {
    for (const char* args : {"--bogus", "--frames abc", "--frame-time 0", "--scene", "--headless --scene NoSuchScene --frames 1"}) {
        GameRun r = runGame(args);
        EXPECT_NE(r.status, 0) << args;
        // The message is checked as well because runGame's own -1 would already pass as non-zero.
        EXPECT_NE(r.output.find("game:"), std::string::npos) << args << ": " << r.output;
    }
}

TEST(CommandLine, NoDrawIsListedAndItsScreenshotIsTheFrameADrawnRunSaves) {
    EXPECT_NE(runGame("--help").output.find("--no-draw"), std::string::npos);
    testing_support::TempDir config, data, out;
    std::string common = " --headless --frames 40 --config-dir " + config.str() + " --data-dir " + data.str();
    GameRun drawn = runGame(common + " --screenshot " + (out.path() / "drawn.png").string());
    GameRun skipped = runGame(common + " --no-draw --screenshot " + (out.path() / "skipped.png").string());
    // Both runs must succeed before their files are compared; the two command lines differ only in
    // --no-draw and the file name.
    ASSERT_EQ(drawn.status, 0) << drawn.output;
    ASSERT_EQ(skipped.status, 0) << skipped.output;
    std::string a = testing_support::readFile(out.path() / "drawn.png");
    std::string b = testing_support::readFile(out.path() / "skipped.png");
    // The size floor keeps two empty results from counting as equal pictures.
    EXPECT_GT(a.size(), 1000u);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the raw PNG bytes.
    EXPECT_TRUE(a == b) << "the screenshot of the run without drawing differs from the drawn one";
}
