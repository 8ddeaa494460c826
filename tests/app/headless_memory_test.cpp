// A long headless run that draws every frame keeps its memory flat.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "tests/support/harness.h"

extern char** environ;

namespace {

// Runs the game with `args`; returns its exit status and sets its peak resident memory in MB.
int runMeasured(const std::vector<std::string>& args, double& peakMb) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) env.emplace_back(*e);
    // Under the address sanitizer its quarantine of freed memory would count as the game's own.
    env.emplace_back("ASAN_OPTIONS=quarantine_size_mb=0:detect_leaks=0");
    std::vector<char*> argv{const_cast<char*>(GAME_BINARY)}, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, GAME_BINARY, nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return -1;
    peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// The game's memory must not grow with the frames it draws. Under the sanitizers the process
// starts near 300 MB before its first frame (shadow memory and the instrumented libraries; a
// release build peaks at about 130 MB), so the frames' part is measured against a ten-frame run
// of the same scene, and the whole peak keeps a ceiling with the sanitizers' share in it.
TEST(HeadlessMemory, TwentyThousandDrawnFramesKeepTheMemoryFlat) {
    auto peakOf = [](int frames, double& peakMb) {
        testing_support::TempDir config, data;
        return runMeasured({"--headless", "--scene", "RenderTest", "--frames", std::to_string(frames), "--config-dir",
                            config.str(), "--data-dir", data.str()},
                           peakMb);
    };
    double shortMb = 0.0, longMb = 0.0;
    ASSERT_EQ(peakOf(10, shortMb), 0);
    ASSERT_EQ(peakOf(20000, longMb), 0);
    EXPECT_LT(longMb - shortMb, 30.0) << "20,000 frames grew the peak from " << shortMb << " MB to " << longMb << " MB";
    EXPECT_LT(longMb, 360.0);
    RecordProperty("peakMB", std::to_string(longMb));
    RecordProperty("tenFramePeakMB", std::to_string(shortMb));
}

// Streamed music holds a few buffers whatever the length of the song: 20,000 frames (333 s, past
// every seam of the menu's songs and of the companion pack's song played backwards) end at the
// peak of a ten-frame run. Drawing is skipped, so what grows is the sound's.
TEST(HeadlessMemory, TwentyThousandFramesOfStreamedMusicKeepTheMemoryFlat) {
    struct Case {
        const char* scene;
        const char* property;
    };
    for (auto [scene, property] : {Case{"Main Menu", "menuPeakMB"}, Case{"LP1L1", "packPeakMB"}}) {
        SCOPED_TRACE(scene);
        auto peakOf = [scene](int frames, double& peakMb) {
            testing_support::TempDir config, data;
            return runMeasured({"--headless", "--no-draw", "--scene", scene, "--frames", std::to_string(frames),
                                "--news-server", "off", "--config-dir", config.str(), "--data-dir", data.str()},
                               peakMb);
        };
        double shortMb = 0.0, longMb = 0.0;
        ASSERT_EQ(peakOf(10, shortMb), 0);
        ASSERT_EQ(peakOf(20000, longMb), 0);
        EXPECT_LT(longMb - shortMb, 20.0) << "20,000 frames grew the peak from " << shortMb << " MB to " << longMb
                                          << " MB";
        RecordProperty(property, std::to_string(longMb));
    }
}
