// A writer process is killed at random moments while it rewrites the save file in a loop; the
// file left behind is always one complete record.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "game/flow/progress/progress_json.h"
#include "tests/flow/flow_fixture.h"

namespace {

// Every counter grows with k, so that a write never lowers the file: the file always holds
// the record of the highest k written so far.
flowtest::Counters recordNumber(uint32_t k) {
    return {static_cast<int32_t>(k), static_cast<int32_t>(k / 31), static_cast<int32_t>(k / 11)};
}

// The record the bytes are, when they are one complete record of the series.
bool isCompleteRecord(const std::string& bytes) {
    auto c = game::flow::countersInJson(bytes);
    return c && (*c)[0] >= 0 && bytes == flowtest::json(recordNumber(static_cast<uint32_t>((*c)[0])));
}

// The child: its own small engine (platform layer and record only), writing until killed.
// It tells the parent through `ready` when the loop begins.
[[noreturn]] void writeForever(const std::string& configDir, const std::string& dataDir, uint32_t first, int ready) {
    eng::log::setEcho(false);
    eng::Engine e(testing_support::testConfig());
    std::string error;
    e.addModule<eng::Platform>(e, eng::PlatformOptions{*eng::parsePlatformId("linux", error), configDir, dataDir});
    auto& holder = e.createObject("Holder");
    auto& r = e.createObject("Save Progress", &holder).addComponent<SaveProgress>();
    char go = 1;
    if (::write(ready, &go, 1) != 1) ::_exit(3);
    for (uint32_t k = first;; ++k) {
        auto c = recordNumber(k);
        r.levelUnlock = c.main;
        r.levelUnlockCompanion = c.companion;
        r.levelUnlockReset = c.reset;
        SaveDataWriter::SaveProgress(e);
    }
}

}  // namespace

TEST(SaveFileStress, AWriterKilledAtRandomMomentsNeverLeavesATornFile) {
    testing_support::TempDir dir;
    const std::string configDir = (dir.path() / "config").string();
    const std::string dataDir = (dir.path() / "data").string();
    std::filesystem::create_directories(dataDir);
    const std::string path = dataDir + "/savedata.sav";
    testing_support::writeFile(path, flowtest::json(recordNumber(0)));

    std::mt19937 rng(20261227);
    // A write with its two syncs takes milliseconds; the pauses span several writes.
    std::uniform_int_distribution<int> pause(0, 40000);  // microseconds
    std::string previous = testing_support::readFile(path);
    int changes = 0;
    int midWrite = 0;  // kills that left a temporary file behind
    const int kills = 220;
    for (int i = 0; i < kills; ++i) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // Each writer starts beyond anything the last one can have reached, so its writes change the file.
        if (pid == 0) writeForever(configDir, dataDir, 1 + 100000u * static_cast<uint32_t>(i + 1), pipeFds[1]);
        char go = 0;
        ASSERT_EQ(::read(pipeFds[0], &go, 1), 1);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::usleep(static_cast<useconds_t>(pause(rng)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own";
        const std::string bytes = testing_support::readFile(path);
        ASSERT_TRUE(isCompleteRecord(bytes)) << "kill " << i << " left: \"" << bytes << "\"";
        ASSERT_GE(game::flow::countersInJson(bytes).value()[0], game::flow::countersInJson(previous).value()[0])
            << "kill " << i << " lowered the file";
        if (bytes != previous) ++changes;
        if (!testing_support::filesStartingWith(path + ".tmp").empty()) ++midWrite;
        previous = bytes;
    }
    // The kills must have landed while writes were going on, not only before the first one.
    EXPECT_GT(changes, kills / 4);
    EXPECT_GT(midWrite, 10);
    std::printf("%d kills: %d changed the file, %d hit a write in progress\n", kills, changes, midWrite);
}
