// The game in a real window on a virtual X display of its own: the resolution chosen on the
// settings panel resizes the window, and a restart brings back the same window and the mute.
// Skipped where no Xvfb is installed.
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/support/harness.h"

namespace {

// An Xvfb server on the first free display number; stopped when this goes.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "3000x2000x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& name() const { return display_; }  // empty: the server did not start

private:
    pid_t pid_ = -1;
    std::string display_;
};

bool xvfbInstalled() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

struct GameRun {
    int status = -1;
    std::string output;
};

GameRun runInWindow(const std::string& display, const std::string& args) {
    // Tests run with the off-screen video driver set; this run opens a real X11 window. The X11
    // client libraries that SDL loads for the window and unloads at the end keep a few small
    // allocations the leak checker can no longer name, so leaks are checked by the headless runs.
    const std::string cmd = "env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 DISPLAY=" + display +
                            " ASAN_OPTIONS=detect_leaks=0:strict_string_checks=1 " +
                            std::string(GAME_BINARY) + " " + args + " 2>&1";
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Width and height from a PNG file's header.
std::pair<int, int> pngSize(const std::filesystem::path& file) {
    const std::string d = testing_support::readFile(file);
    if (d.size() < 24 || d.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be = [&](size_t at) {
        return (static_cast<unsigned char>(d[at]) << 24) | (static_cast<unsigned char>(d[at + 1]) << 16) |
               (static_cast<unsigned char>(d[at + 2]) << 8) | static_cast<unsigned char>(d[at + 3]);
    };
    return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

// From the main menu into the settings panel: down to "Settings" (the extras are still hidden),
// Return.
constexpr const char* kOpenSettings =
    "{\"frame\": 30, \"press\": [\"DownArrow\"]}\n{\"release\": [\"DownArrow\"]}\n"
    "{\"frame\": 38, \"press\": [\"Return\"]}\n{\"release\": [\"Return\"]}\n";

TEST(SettingsWindow, ChosenResolutionResizesTheWindowAndARestartKeepsItAndTheMute) {
    if (!xvfbInstalled()) GTEST_SKIP() << "no Xvfb";
    VirtualDisplay x;
    ASSERT_FALSE(x.name().empty()) << "Xvfb did not start";
    testing_support::TempDir dir;
    const std::string folders =
        " --config-dir " + dir.str() + "/config --data-dir " + dir.str() + "/data --scene \"Main Menu\"";

    // First run, a 1280 x 720 window: click "Mute everything", open the resolution list, one row
    // down to "1280 x 800" and Return. The resolution change saves the store.
    const std::filesystem::path first = dir.path() / "first.txt";
    testing_support::writeFile(first, std::string(kOpenSettings) +
                                          "{\"frame\": 100, \"mouse\": [975, 424], \"mousePress\": [0]}\n"
                                          "{\"mouseRelease\": [0]}\n"
                                          "{\"frame\": 110, \"mouse\": [520, 550], \"mousePress\": [0]}\n"
                                          "{\"mouseRelease\": [0]}\n"
                                          "{\"frame\": 116, \"press\": [\"DownArrow\"]}\n{\"release\": [\"DownArrow\"]}\n"
                                          "{\"frame\": 120, \"press\": [\"Return\"]}\n{\"release\": [\"Return\"]}\n");
    GameRun r = runInWindow(x.name(), "--frames 150 --input-script " + first.string() + " --screenshot " + dir.str() +
                                      "/first.png" + folders);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(pngSize(dir.path() / "first.png"), std::make_pair(1280, 800)) << r.output;
    auto stored = nlohmann::json::parse(testing_support::readFile(dir.path() / "config" / "settings.json"));
    EXPECT_EQ(stored["ResolutionSetting"], 1);
    EXPECT_EQ(stored["MuteSetting"], 1);
    EXPECT_EQ(stored["Screenmanager Resolution Width"], 1280);
    EXPECT_EQ(stored["Screenmanager Resolution Height"], 800);

    // Second run: the stored row sizes the window again, and the panel shows the mute.
    const std::filesystem::path second = dir.path() / "second.txt";
    testing_support::writeFile(second, kOpenSettings);
    r = runInWindow(x.name(), "--frames 100 --input-script " + second.string() + " --screenshot " + dir.str() +
                                  "/second.png" + folders);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(pngSize(dir.path() / "second.png"), std::make_pair(1280, 800)) << r.output;
    EXPECT_EQ(r.output.find("Linux resolution fix applied."), std::string::npos) << "the window keys were saved";
    stored = nlohmann::json::parse(testing_support::readFile(dir.path() / "config" / "settings.json"));
    EXPECT_EQ(stored["MuteSetting"], 1);
    EXPECT_EQ(stored["ResolutionSetting"], 1);
}

}  // namespace
