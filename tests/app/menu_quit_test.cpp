// The game executable from the boot scene to the main menu's exit button, as a player's keys do.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "tests/support/harness.h"

namespace {

// Past the intro, down three times (start, settings, credits, exit: the extras are still
// hidden) and Return on the exit button; the run would go on to frame 3000 without it.
TEST(MenuQuit, ExitButtonEndsTheGameWithStatusZeroAndKeepsTheSettings) {
    testing_support::TempDir dir;
    const std::filesystem::path script = dir.path() / "exit.txt";
    testing_support::writeFile(script,
                               "{\"frame\": 600, \"press\": [\"DownArrow\"]}\n{\"release\": [\"DownArrow\"]}\n"
                               "{\"frame\": 610, \"press\": [\"DownArrow\"]}\n{\"release\": [\"DownArrow\"]}\n"
                               "{\"frame\": 620, \"press\": [\"DownArrow\"]}\n{\"release\": [\"DownArrow\"]}\n"
                               "{\"frame\": 630, \"press\": [\"Return\"]}\n{\"release\": [\"Return\"]}\n");
    const std::string cmd = std::string(GAME_BINARY) + " --headless --frames 3000 --config-dir " + dir.str() +
                            "/config --data-dir " + dir.str() + "/data --input-script " + script.string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string output;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) output.append(buf.data(), n);
    const int st = pclose(p);
    ASSERT_TRUE(WIFEXITED(st)) << output;
    EXPECT_EQ(WEXITSTATUS(st), 0) << output;
    EXPECT_NE(output.find("Ending the process."), std::string::npos) << output;
    // Nothing else in the menu writes the stored settings: the process end saved them.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "config" / "settings.json"));
}

}  // namespace
