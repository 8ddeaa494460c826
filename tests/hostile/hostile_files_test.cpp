// Every reader of outside data fed the files a careless user or an attacker leaves behind. Each
// case runs in a child process, so that a crash or a hang is caught as such: the child must
// finish on its own, log a line saying what was wrong, and leave the bytes that were there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "app/setup.h"
#include "engine/input/input_script.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "game/flow/levels/level_file.h"
#include "game/flow/progress/save_data_writer.h"
#include "game/flow/progress/save_progress.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
using testing_support::LogCapture;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// Deep enough to overflow any recursive walk, small enough for every reader's size cap.
const std::string kDeep = std::string(30000, '[') + std::string(30000, ']');
// Every case writes this text to victim.txt and compares it after the child has ended, so a reader
// that wrote through a planted link shows up as changed bytes.
const std::string kVictimBytes = "bytes of a file outside the data folder\n";

// What is placed where the reader looks.
enum class Plant {
    Text,             // a file holding `bytes`
    Fifo,             // a FIFO nobody writes to
    Folder,           // a folder
    LinkToVictim,     // a symbolic link to a file elsewhere
    LinkAtTemporary,  // a good file, and links at the old fixed temporary name pointing elsewhere
};

// `file` runs in the parent, to know where to plant, and `use` runs in the child. Both are plain
// function pointers, which accept only lambdas without captures, so what they need must come in
// through the folder argument.
struct Reader {
    const char* name;
    std::string (*file)(const fs::path& dir);  // where the reader's file is
    void (*use)(const fs::path& dir);          // reads the file, then writes where it writes
};

// Builds an engine on the planted assets folder, lets fn start a load, then runs three frames so
// that work left for later frames also meets the bad data. Types are registered first, since the
// planted files name their components by text.
void withSceneEngine(const fs::path& dir, const std::function<void(eng::Engine&)>& fn) {
    app::registerAllTypes();
    eng::EngineConfig config = testing_support::testConfig();
    config.assetsDir = (dir / "assets").string();
    eng::Engine e(config);
    e.addModule<eng::Physics2D>(e);
    fn(e);
    e.runFrames(3);
}

const Reader kSettings{
    "settings", [](const fs::path& d) { return (d / "settings.json").string(); },
    [](const fs::path& d) {
        eng::Settings s((d / "settings.json").string());
        s.setInt("Mute", 1);
        s.save();
    }};

const Reader kSaveFile{
    "save file", [](const fs::path& d) { return (d / "data" / "savedata.sav").string(); },
    [](const fs::path& d) {
        eng::RunOptions o;
        o.headless = true;
        o.configDir = (d / "config").string();
        o.dataDir = (d / "data").string();
        std::string error;
        auto e = app::makeEngine(o, error);
        // A failed set-up leaves as an exception, which inChild turns into a report, so the case
        // fails instead of passing for a refusal.
        if (!e) throw std::runtime_error(error);
        auto& holder = e->createObject("Save Holder");
        e->createObject("Save Progress", &holder).addComponent<game::SaveProgress>();
        e->createObject("Save Data Writer").addComponent<game::SaveDataWriter>();
        e->runFrames(2);
        game::SaveDataWriter::SaveProgress(*e);
    }};

const Reader kInputScript{
    "input script", [](const fs::path& d) { return (d / "script.txt").string(); },
    [](const fs::path& d) {
        std::string error;
        auto script = eng::InputScript::load((d / "script.txt").string(), error);
        // load hands its message back in a string; logging it here lets the common check on log
        // lines cover this reader too.
        if (!script) eng::log::error(error);
    }};

const Reader kScene{
    "scene", [](const fs::path& d) { return (d / "assets" / "scenes" / "Hostile.json").string(); },
    [](const fs::path& d) { withSceneEngine(d, [](eng::Engine& e) { e.loadSceneNow("Hostile"); }); }};

const Reader kTemplate{
    "template", [](const fs::path& d) { return (d / "assets" / "templates" / "Hostile.json").string(); },
    [](const fs::path& d) { withSceneEngine(d, [](eng::Engine& e) { e.instantiate("Hostile"); }); }};

const Reader kLevelFile{
    "level file", [](const fs::path& d) { return (d / "assets" / "levels" / "w" / "Hostile.level").string(); },
    [](const fs::path& d) {
        withSceneEngine(d, [](eng::Engine& e) {
            // Levels are registered before the load, which then asks for the level by its bare
            // file name, as for a scene.
            game::levels::registerLevels(e);
            e.loadSceneNow("Hostile");
        });
    }};

struct Case {
    const Reader* reader;
    const char* what;
    Plant plant;
    std::string bytes;
    // Empty means that no log line is required, as for the links at the temporary name, where the
    // file itself is good.
    std::string line;  // part of the log line that must report it
};

// Several cases turn on the range of a float, which ends near 3.4e38: 1e39 is finite as a double
// but not as a float. A tile of 1e38 still fits, yet the C in column 4 (from 0) of "....C" would
// lie at 4e38. The NUL case passes its length, 16 + 1 + 12 + 1 = 30, because a string built from
// the bare literal would stop at the zero byte.
std::vector<Case> cases() {
    // Left open after a comma, so that a case can append a position and the closing brace.
    const std::string body = R"({"name": "Body", "components": [{"type": "RigidBody2D"}, {"type": "BoxCollider2D"}],)";
    return {
        {&kSettings, "deep nesting", Plant::Text, R"({"Mute": )" + kDeep + "}", "nests deeper than 128 levels"},
        {&kSettings, "FIFO", Plant::Fifo, "", "Not a regular file"},
        {&kSettings, "link to a file elsewhere", Plant::LinkToVictim, "", "symbolic link"},
        {&kSettings, "links at the temporary name", Plant::LinkAtTemporary, R"({"Mute": 0})", ""},
        {&kSaveFile, "deep nesting", Plant::Text, kDeep, "nests deeper than 128 levels"},
        {&kSaveFile, "deep nesting inside a field", Plant::Text, R"({"levelUnlock":)" + kDeep + "}",
         "nests deeper than 128 levels"},
        {&kSaveFile, "FIFO", Plant::Fifo, "", "Not a regular file"},
        {&kSaveFile, "link to a file elsewhere", Plant::LinkToVictim, "", "symbolic link"},
        {&kSaveFile, "links at the temporary name", Plant::LinkAtTemporary, R"({"levelUnlock":3})", ""},
        {&kInputScript, "deep nesting", Plant::Text, R"({"press": )" + kDeep + "}", "nests deeper than 128 levels"},
        {&kInputScript, "FIFO", Plant::Fifo, "", "Not a regular file"},
        {&kInputScript, "folder", Plant::Folder, "", "Not a regular file"},
        {&kInputScript, "NUL byte", Plant::Text, std::string("{\"press\": [\"A\"]}\0{\"frame\": 9}\n", 30),
         "holds a NUL byte"},
        {&kInputScript, "a wait of a hundred million frames", Plant::Text, "{\"frame\": 100000001}", "at most 100000000"},
        {&kScene, "deep nesting", Plant::Text, kDeep, "nests deeper than 128 levels"},
        {&kScene, "a name that is not a text", Plant::Text, R"({"objects": [{"name": 7}]})", "is not a text"},
        {&kScene, "a position that is not finite", Plant::Text, "{\"objects\": [" + body + R"("position": [1e39, 0]}]})",
         "Bad position"},
        {&kScene, "FIFO", Plant::Fifo, "", "Scene \"Hostile\" was not found"},
        {&kLevelFile, "deep nesting", Plant::Text, kDeep, "nests deeper than 128 levels"},
        {&kLevelFile, "a map row that is not a text", Plant::Text, R"({"legend": {"C": "cat"}, "map": ["C", 7]})",
         "Hostile.level"},
        {&kLevelFile, "an origin that is not finite", Plant::Text,
         R"({"origin": [1e39, 0], "legend": {"C": "cat", "#": {"solid": "Floor"}}, "map": ["C", "#"]})",
         "\"origin\" must be [x, y]"},
        {&kLevelFile, "tiles so large the cells leave the number range", Plant::Text,
         R"({"tile": 1e38, "legend": {"C": "cat", "#": {"solid": "Floor"}}, "map": ["....C", "#####"]})", "farther than 1e7"},
        {&kLevelFile, "FIFO", Plant::Fifo, "", "Scene \"Hostile\" was not found"},
        {&kTemplate, "including itself", Plant::Text, R"({"name": "Loop", "children": [{"template": "Hostile"}]})",
         "includes itself"},
        {&kTemplate, "deep nesting", Plant::Text, kDeep, "nests deeper than 128 levels"},
        {&kTemplate, "a name that is not a text", Plant::Text, R"({"name": ["x"]})", "is not a text"},
        {&kTemplate, "a position that is not finite", Plant::Text, body + R"("position": [0, -1e39, 0]})",
         "Bad position"},
    };
}

// Runs fn in a child process; returns its report ("" when all was well) or what went wrong.
std::string inChild(const std::function<std::string()>& fn) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    pid_t pid = ::fork();
    if (pid < 0) return "no fork";
    // The child must leave through _exit. Returning would carry on with the test loop in a second
    // process, and a plain exit would run exit handlers inherited from the parent.
    if (pid == 0) {
        ::close(fds[0]);
        std::string report;
        try {
            report = fn();
        } catch (const std::exception& e) {
            report = std::string("exception: ") + e.what();
        }
        // An empty report writes nothing, so the parent reads an empty string after a good run. A
        // failed write ends with status 3, so that a lost report is not taken for success.
        if (!report.empty() && ::write(fds[1], report.data(), report.size()) < 0) ::_exit(3);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string report;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    bool ended = false;
    // The pipe is drained while waiting, because a child whose report overfills it would block in
    // write and never end. poll waits at most 100 ms, so the deadline and the child's end are
    // looked at regularly.
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            char buf[4096];
            ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n > 0) report.append(buf, static_cast<size_t>(n));
        }
        // WNOHANG gives 0 while the child runs and its pid once it has ended. That call also reaps
        // it, so the pid must not be signalled or waited for again; `ended` sees to that.
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        ::close(fds[0]);
        return "the reader hung";
    }
    // Text may have arrived after the last poll. read gives 0 at the end of the pipe only because
    // the parent closed its own write end after the fork.
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) report.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    // The signal is checked first, since WEXITSTATUS means something only after a normal exit. A
    // bad end takes the place of any report text.
    if (WIFSIGNALED(status)) return "the reader crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
    if (WEXITSTATUS(status) != 0) return "the reader's process ended with status " + std::to_string(WEXITSTATUS(status));
    return report;
}

// Each case gets a fresh folder: the parent plants, a child uses the reader, and the parent then
// looks at the disk. The checks after the child are EXPECTs, so one failing case does not stop the
// later ones.
TEST(HostileFiles, EveryReaderRefusesWithALogLineStaysUpAndKeepsTheBytes) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(std::string(c.reader->name) + ": " + c.what);
        TempDir dir;
        const fs::path d = dir.path();
        fs::create_directories(d / "data");
        fs::create_directories(d / "config");
        fs::create_directories(d / "assets" / "scenes");
        fs::create_directories(d / "assets" / "templates");
        fs::create_directories(d / "assets" / "levels" / "w");
        const std::string file = c.reader->file(d);
        const std::string victim = (d / "victim.txt").string();
        writeFile(victim, kVictimBytes);
        switch (c.plant) {
            case Plant::Text: writeFile(file, c.bytes); break;
            case Plant::Fifo: ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); break;
            case Plant::Folder: fs::create_directories(file); break;
            case Plant::LinkToVictim: fs::create_symlink(victim, file); break;
            case Plant::LinkAtTemporary:
                writeFile(file, c.bytes);
                // The target comes first, so the link sits beside the file and a plain open for
                // writing at that name would land in the victim.
                fs::create_symlink(victim, file + ".tmp");
                break;
        }
        std::string report = inChild([&]() -> std::string {
            // The log lives in the child's memory, so it is captured and searched there; only the
            // verdict crosses the pipe.
            LogCapture log;
            c.reader->use(d);
            if (!c.line.empty() && !log.contains(c.line)) {
                std::string all;
                for (auto& t : log.texts()) all += "\n  " + t.substr(0, 200);
                return "no log line with \"" + c.line + "\" among:" + all;
            }
            return "";
        });
        EXPECT_EQ(report, "");
        // Nothing outside the reader's own file was touched, and the planted bytes are kept:
        // where they were, or set aside under the ".bad" name.
        EXPECT_EQ(readFile(victim), kVictimBytes);
        auto kept = [&](auto&& test) { return test(file) || test(file + ".bad"); };
        switch (c.plant) {
            case Plant::Text:
                EXPECT_TRUE(kept([&](const std::string& p) { return fs::is_regular_file(p) && readFile(p) == c.bytes; }));
                break;
            case Plant::Fifo:
                EXPECT_TRUE(kept([](const std::string& p) { return fs::is_fifo(fs::symlink_status(p)); }));
                break;
            case Plant::Folder: EXPECT_TRUE(fs::is_directory(file)); break;
            case Plant::LinkToVictim:
                // symlink_status looks at the link itself. Following it would describe the victim,
                // a regular file, and the check would fail with the link still in place.
                EXPECT_TRUE(kept([](const std::string& p) { return fs::is_symlink(fs::symlink_status(p)); }));
                break;
            // The planted file is a good one that the reader may rewrite, as kSettings does when
            // it saves Mute as 1 over 0. The comparison of the victim above is what counts here.
            case Plant::LinkAtTemporary: break;
        }
    }
}

}  // namespace
