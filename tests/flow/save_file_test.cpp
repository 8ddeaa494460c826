/*
 * Checks how progress is loaded from and written to the save file, including damaged files,
 * failing disk operations, legacy settings keys and the web backend. A typical test prepares the
 * file and the other sources, adds the record and the writer, and runs one frame, in which the
 * writer loads. It then compares the record's counters, the bytes on disk and the captured log.
 * The sources must be in place before that frame, and the log capture must already exist. Tests of
 * a write by itself call SaveProgress directly.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/files.h"
#include "game/services/web/play_fab_manager.h"
#include "tests/flow/flow_fixture.h"

using flowtest::Counters;
using flowtest::Game;
using flowtest::json;
using testing_support::LogCapture;
namespace fs = std::filesystem;

namespace {

// Counts writes by the line they log. The bytes on disk are compared separately, since a count
// says nothing about what was written.
size_t writes(const LogCapture& log) { return log.count("Saving progress: "); }

// Clears any injected fault when a test ends, passed or not.
struct FaultGuard {
    // The hook is set through a free function and belongs to no Game, so it would stay active in
    // the next test when a failed ASSERT returns early. An empty hook removes the fault.
    ~FaultGuard() { eng::files::setFaultHook({}); }
    // The hook answers true where the operation has to fail. It ignores the path, so the fault
    // hits whichever file reaches that point; the point is captured by value because the hook
    // outlives this call.
    void failAt(eng::files::FaultPoint point) {
        eng::files::setFaultHook([point](eng::files::FaultPoint p, const std::string&) { return p == point; });
    }
    // Refusing to open the temporary file is enough to fail every write. Moving a file aside is a
    // different fault point and keeps working, so an unreadable save can still be kept.
    void failAlways() {
        eng::files::setFaultHook([](eng::files::FaultPoint p, const std::string&) { return p == eng::files::FaultPoint::OpenTemp; });
    }
};

}  // namespace

TEST(SaveFile, WriteGivesTheCompactRecordByteForByteAndItsLogLine) {
    Game g;
    g.addRecord({12, 0, 3});
    LogCapture log;
    ASSERT_TRUE(SaveDataWriter::SaveProgress(g.e()));
    // The expected text is spelled out instead of built with json(), so key order and the absence
    // of spaces are checked independently of that helper.
    EXPECT_EQ(g.saveBytes(), R"({"levelUnlock":12,"levelUnlockCompanion":0,"levelUnlockReset":3})");
    // Compares the whole log, so an additional line fails the test as well as a changed one.
    EXPECT_EQ(log.texts(), std::vector<std::string>{
                               R"(Saving progress: {"levelUnlock":12,"levelUnlockCompanion":0,"levelUnlockReset":3} to file.)"});
    EXPECT_TRUE(testing_support::filesStartingWith(g.savePath() + ".tmp").empty());
    // The path is the data folder and the literal "/savedata.sav", with nothing doubled.
    EXPECT_EQ(g.savePath(), (g.dir->path() / "data" / "savedata.sav").string());
}

// Runs one load per row. A file that cannot be used as a whole is replaced by one written from the
// starting record, while a bad field in a readable file only leaves its own counter alone and
// causes no write.
TEST(SaveFile, LoadTableOverFileContentsAndStartRecords) {
    // 1 << 20 is 1048576 bytes, sixteen times the 65536 named in the expected log line, so this
    // file is refused for its size.
    const std::string big(1 << 20, 'x');
    struct Case {
        const char* name;
        std::optional<std::string> file;  // nullopt: no file
        // The record before the load. Values other than zero show which counters the load leaves
        // alone: {5, 6, 7} over a file with only levelUnlock 40 becomes {40, 6, 7}.
        Counters start;
        Counters record;            // afterwards
        std::string fileAfter;      // afterwards
        bool keptAside;             // the original bytes are in "savedata.sav.bad"
        size_t writes;
        const char* logged;         // a line that must be there ("" for none)
    };
    // The number rows sit on the 32-bit limits: 2147483647 is accepted, while 2147483648 is
    // refused and the record keeps its 7. A negative number that fits, such as -5, is accepted as
    // 0, yet the file keeps its -5. In "string value" the quoted "12" is skipped and the reset
    // counter after it is still read, so {1, 2, 0} becomes {1, 2, 3}.
    const Case cases[] = {
        {"missing", std::nullopt, {0, 0, 0}, {0, 0, 0}, json({0, 0, 0}), false, 1, "Could not read the save file"},
        {"empty", "", {5, 6, 7}, {5, 6, 7}, json({5, 6, 7}), false, 1, "not valid JSON"},
        {"partial", R"({"levelUnlock":40})", {5, 6, 7}, {40, 6, 7}, R"({"levelUnlock":40})", false, 0, ""},
        {"unknown key ignored", R"({"other":1,"levelUnlockReset":2})", {5, 6, 7}, {5, 6, 2},
         R"({"other":1,"levelUnlockReset":2})", false, 0, ""},
        {"truncated", R"({"levelUnlock":4)", {0, 0, 0}, {0, 0, 0}, json({0, 0, 0}), true, 1, "not valid JSON"},
        {"array", "[1]", {3, 0, 0}, {3, 0, 0}, json({3, 0, 0}), true, 1, "does not hold a JSON object"},
        {"null", "null", {0, 2, 0}, {0, 2, 0}, json({0, 2, 0}), true, 1, "does not hold a JSON object"},
        {"string value", R"({"levelUnlock":"12","levelUnlockReset":3})", {1, 2, 0}, {1, 2, 3},
         R"({"levelUnlock":"12","levelUnlockReset":3})", false, 0, "Save file field \"levelUnlock\" is not a 32-bit integer"},
        {"float value", R"({"levelUnlock":12.5})", {1, 0, 0}, {1, 0, 0}, R"({"levelUnlock":12.5})", false, 0,
         "is not a 32-bit integer"},
        {"above 32 bits", R"({"levelUnlock":2147483648})", {7, 0, 0}, {7, 0, 0}, R"({"levelUnlock":2147483648})",
         false, 0, "is not a 32-bit integer"},
        {"below 32 bits", R"({"levelUnlock":-2147483649})", {7, 0, 0}, {7, 0, 0}, R"({"levelUnlock":-2147483649})",
         false, 0, "is not a 32-bit integer"},
        {"largest 32-bit", R"({"levelUnlock":2147483647})", {7, 0, 0}, {2147483647, 0, 0},
         R"({"levelUnlock":2147483647})", false, 0, ""},
        {"negative", R"({"levelUnlock":-5})", {9, 0, 0}, {0, 0, 0}, R"({"levelUnlock":-5})", false, 0,
         "Save file field \"levelUnlock\" was negative (-5); using 0."},
        {"1 MiB", big, {3, 0, 0}, {3, 0, 0}, json({3, 0, 0}), true, 1, "larger than 65536 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        if (c.file) g.writeSave(*c.file);
        g.addRecord(c.start);
        g.addWriter();
        LogCapture log;
        g.e().runFrame();  // the writer loads at its start
        EXPECT_EQ(flowtest::countersOf(*g.record), c.record);
        EXPECT_EQ(g.saveBytes(), c.fileAfter);
        EXPECT_EQ(fs::exists(g.savePath() + ".bad"), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(testing_support::readFile(g.savePath() + ".bad"), *c.file);
            EXPECT_TRUE(log.contains("Kept the unreadable save file as \"" + g.savePath() + ".bad\"."));
        }
        EXPECT_EQ(writes(log), c.writes);
        if (*c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.logged;
        }
        // Calling back() on an empty vector is undefined, so the test has to stop here if nothing
        // was logged.
        ASSERT_FALSE(log.lines.empty());
        EXPECT_EQ(log.lines.back().second, "Save data progress checked.");
        EXPECT_EQ(log.count(eng::LogKind::Exception), 0u);
        for (auto& [kind, text] : log.lines) {
            // The file's text can end up in log lines, so this bound fails if the 1 MiB case is
            // ever logged in full. The failure message is cut to 80 characters for the same
            // reason.
            EXPECT_LT(text.size(), 700u) << text.substr(0, 80);
        }
        // A file that could be read is logged as read; a rewritten one is read back once.
        if (c.file && c.writes == 0) {
            EXPECT_TRUE(log.contains("Attempting to set progress using this string: " + *c.file));
        }
        if (c.writes == 1) {
            EXPECT_TRUE(log.contains("Attempting to set progress using this string: " + json(c.record)));
        }
    }
}

TEST(SaveFile, ControlCharactersInTheFileAreEscapedInTheLog) {
    Game g;
    // The newline stands between two members, where JSON allows whitespace; the escape character
    // stands inside a string, where it is not allowed. Only the second makes the file unreadable.
    g.writeSave("{\"levelUnlock\":1,\n\"x\":\"\x1b[2J\"}");
    g.addRecord();
    g.addWriter();
    LogCapture log;
    g.e().runFrame();
    // A raw control character inside a JSON string makes the file unreadable.
    EXPECT_EQ(g.record->levelUnlock, 0);
    EXPECT_TRUE(std::filesystem::exists(g.savePath() + ".bad"));
    // In this raw string \x0a and \x1b are four visible characters each. Escaped this way, a
    // newline in the file cannot split the log entry into two lines.
    EXPECT_TRUE(log.contains(R"(Attempting to set progress using this string: {"levelUnlock":1,\x0a"x":"\x1b[2J"})"));
}

// Fails a write at each of four steps in turn. After any of them the save must hold its old bytes,
// no temporary file may remain, and a later load must work normally.
TEST(SaveFile, AFailedWriteLeavesThePreviousBytesAndTheNextLoadReadsThem) {
    using eng::files::FaultPoint;
    for (FaultPoint point : {FaultPoint::OpenTemp, FaultPoint::WriteTemp, FaultPoint::SyncTemp, FaultPoint::BeforeRename}) {
        SCOPED_TRACE(static_cast<int>(point));
        Game g;
        const std::string old = json({12, 0, 3});
        g.writeSave(old);
        // All three counters differ from the file's {12, 0, 3}, so both a partly written file and
        // a load that takes nothing would show up.
        auto& r = g.addRecord({50, 1, 1});
        FaultGuard faults;
        faults.failAt(point);
        {
            LogCapture log;
            EXPECT_FALSE(SaveDataWriter::SaveProgress(g.e()));
            EXPECT_EQ(log.count(eng::LogKind::Error), 1u);
            EXPECT_TRUE(log.contains("Could not save progress: "));
        }
        EXPECT_EQ(g.saveBytes(), old);
        EXPECT_TRUE(testing_support::filesStartingWith(g.savePath() + ".tmp").empty());
        // The load below has to run without the fault, so the hook is cleared before the guard
        // does it again at the end of the pass.
        eng::files::setFaultHook({});
        g.addWriter();
        LogCapture log;
        g.e().runFrame();
        // The load takes the file's values even where they are lower: main goes from 50 to 12 and
        // companion from 1 to 0, while reset rises from 1 to 3.
        EXPECT_EQ(flowtest::countersOf(r), (Counters{12, 0, 3}));
        EXPECT_EQ(writes(log), 0u);
    }
}

TEST(SaveFile, AStaleTemporaryFileIsNeverReadAndIsReplacedByTheNextWrite) {
    Game g;
    g.writeSave(json({4, 0, 0}));
    // A cut-off write from an earlier run, with a counter of 9 that differs from the real save.
    // The 4 read below shows that the load used the save itself.
    testing_support::writeFile(g.savePath() + ".tmp", R"({"levelUnlock":9)");
    g.addRecord();
    g.addWriter();
    g.e().runFrame();
    EXPECT_EQ(g.record->levelUnlock, 4);
    g.record->levelUnlock = 5;
    ASSERT_TRUE(SaveDataWriter::SaveProgress(g.e()));
    EXPECT_EQ(g.saveBytes(), json({5, 0, 0}));
    // Searches by prefix, so it covers the planted file as well as a temporary name with something
    // added after ".tmp".
    EXPECT_TRUE(testing_support::filesStartingWith(g.savePath() + ".tmp").empty());
}

TEST(SaveFile, AWriteNeverGoesOverAnUnreadableFileWithoutKeepingItFirst) {
    // An exit writes before any load has looked at the file.
    Game g;
    g.writeSave("garbage that was progress");
    g.addRecord({2, 0, 0});
    LogCapture log;
    // The write itself finds the old file unreadable, moves it to ".bad" and still succeeds. The
    // keeping must come first, because the new bytes take over the same path.
    ASSERT_TRUE(SaveDataWriter::SaveProgress(g.e()));
    EXPECT_EQ(g.saveBytes(), json({2, 0, 0}));
    EXPECT_EQ(testing_support::readFile(g.savePath() + ".bad"), "garbage that was progress");
    // A readable file is simply replaced, and an older ".bad" copy is left alone.
    g.record->levelUnlock = 3;
    ASSERT_TRUE(SaveDataWriter::SaveProgress(g.e()));
    EXPECT_EQ(g.saveBytes(), json({3, 0, 0}));
    EXPECT_EQ(testing_support::readFile(g.savePath() + ".bad"), "garbage that was progress");
}

TEST(SaveFile, ARewriteThatFailsInsideTheLoadEndsTheLoadWithTheRecordAsItIs) {
    struct Case {
        const char* name;
        bool directoryInPlace;  // else: corrupt file and every write fails
    };
    for (Case c : {Case{"directory in place of the file", true}, Case{"writes fail", false}}) {
        SCOPED_TRACE(c.name);
        Game g;
        // A folder under the save's name can neither be read as a file nor replaced by one, so
        // this case needs no injected fault.
        if (c.directoryInPlace)
            fs::create_directories(g.savePath());
        else
            g.writeSave("{broken");
        // On a normal load 20 would raise the record's 5. That the counter stays 5 shows that the
        // load ended before the legacy keys were applied.
        g.platform().settings().setInt("LevelUnlock", 20);
        auto& r = g.addRecord({5, 1, 1});
        g.addWriter();
        FaultGuard faults;
        if (!c.directoryInPlace) faults.failAlways();
        LogCapture log;
        g.e().runFrame();
        // The legacy key neither raises the record nor writes again.
        EXPECT_EQ(flowtest::countersOf(r), (Counters{5, 1, 1}));
        // Exactly one failure line: the failed rewrite is not tried again within the load.
        EXPECT_EQ(log.count("Could not save progress: "), 1u);
        EXPECT_FALSE(log.contains("Setting level unlock to 20"));
        EXPECT_EQ(log.lines.back().second,
                  "Save data progress not checked: the save file is unusable; progress stays as it is.");
        EXPECT_EQ(log.count(eng::LogKind::Exception), 0u);
        if (c.directoryInPlace) {
            EXPECT_TRUE(fs::is_directory(g.savePath()));
        } else {
            // Nothing lost: the corrupt bytes were kept before the write was tried.
            EXPECT_EQ(testing_support::readFile(g.savePath() + ".bad"), "{broken");
        }
    }
}

// Legacy counters live in the platform settings. A key counts only when it is above what the file
// gave, so 29 against 30 and 12 against 12 change nothing.
TEST(SaveFile, LegacyKeysOnlyRaiseWithOneWritePerRaise) {
    struct Case {
        const char* name;
        Counters file;
        Counters keys;
        Counters record;
        // The log lines of the raises in the order they must appear: main, companion, reset. Their
        // number is also the expected number of writes.
        std::vector<std::string> raised;
    };
    const Case cases[] = {
        {"main raised", {30, 0, 0}, {50, 0, 0}, {50, 0, 0}, {"Setting level unlock to 50"}},
        {"lower or equal keys change nothing", {30, 12, 5}, {29, 12, 0}, {30, 12, 5}, {}},
        {"all three raised",
         {1, 1, 1},
         {90, 30, 10},
         {90, 30, 10},
         {"Setting level unlock to 90", "Setting companion level unlock to 30", "Setting reset level unlock to 10"}},
        {"negative key counts as 0", {3, 0, 0}, {-4, 0, 0}, {3, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        g.writeSave(json(c.file));
        auto& s = g.platform().settings();
        s.setInt("LevelUnlock", c.keys.main);
        s.setInt("LevelUnlockCompanion", c.keys.companion);
        s.setInt("LevelUnlockReset", c.keys.reset);
        g.addRecord();
        g.addWriter();
        LogCapture log;
        g.e().runFrame();
        EXPECT_EQ(flowtest::countersOf(*g.record), c.record);
        EXPECT_EQ(writes(log), c.raised.size());
        EXPECT_EQ(g.saveBytes(), c.raised.empty() ? json(c.file) : json(c.record));
        // Each raise is logged and written before the next key is looked at.
        std::vector<std::string> order;
        // Keeps only the lines whose order matters here; the line that quotes the file's text is
        // left out.
        for (auto& t : log.texts())
            if (t.starts_with("Setting ") || t.starts_with("Saving progress: ") || t == "Save data progress checked.")
                order.push_back(t);
        std::vector<std::string> expected;
        // Follows the record from raise to raise. From {1, 1, 1} with keys {90, 30, 10} the three
        // writes must hold {90, 1, 1}, {90, 30, 1} and {90, 30, 10}.
        Counters so_far = c.file;
        for (auto& line : c.raised) {
            expected.push_back(line);
            // "level unlock" occurs in all three messages, so the two with an additional word are
            // tested first and main is what remains.
            if (line.find("companion") != std::string::npos)
                so_far.companion = c.keys.companion;
            else if (line.find("reset") != std::string::npos)
                so_far.reset = c.keys.reset;
            else
                so_far.main = c.keys.main;
            expected.push_back("Saving progress: " + json(so_far) + " to file.");
        }
        expected.push_back("Save data progress checked.");
        EXPECT_EQ(order, expected);
        // The keys are read, never written.
        EXPECT_EQ(s.getInt("LevelUnlock"), c.keys.main);
    }
}

// On the web edition the file is read first and the backend's values then replace the counters,
// lower ones included. They are taken in the order main, companion, reset, and the first one that
// is absent or not a 32-bit number ends the reading.
TEST(SaveFile, WebEditionBackendValuesReplaceTheRecordUntilTheFirstNonNumber) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> backend;
        Counters record;
        const char* logged;
    };
    // In "stops at the first empty" main becomes 5, companion has no value, and so the 7 for reset
    // is never reached: {5, 8, 2}. "12abc" is refused as a whole and not read as 12, whereas
    // spaces and a plus sign around 41 are accepted.
    const Case cases[] = {
        {"lower value replaces", {{"LevelUnlock", "20"}, {"LevelUnlockCompanion", "3"}, {"LevelUnlockReset", "1"}},
         {20, 3, 1}, ""},
        {"all empty", {}, {35, 8, 2}, ""},
        {"stops at the first empty", {{"LevelUnlock", "5"}, {"LevelUnlockReset", "7"}}, {5, 8, 2}, ""},
        {"not a number stops", {{"LevelUnlock", "12abc"}, {"LevelUnlockCompanion", "1"}}, {35, 8, 2}, ""},
        {"spaces and sign accepted", {{"LevelUnlock", " +41 "}}, {41, 8, 2}, ""},
        {"out of range stops", {{"LevelUnlock", "2147483648"}}, {35, 8, 2}, ""},
        {"negative becomes 0", {{"LevelUnlock", "-3"}}, {0, 8, 2}, "Backend value \"LevelUnlock\" was negative (-3); using 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g("web");
        g.platform().settings().setInt("LevelUnlock", 80);  // not read on the web edition
        g.writeSave(json({35, 8, 2}));
        auto& backend = g.e().createObject("PlimsaPlugin").addComponent<game::PlayFabManager>();
        for (const auto& [key, value] : c.backend) backend.playerData[key] = {value};
        g.addRecord();
        g.addWriter();
        LogCapture log;
        g.e().runFrame();
        EXPECT_EQ(flowtest::countersOf(*g.record), c.record);
        // Even where the record went down to {20, 3, 1}, the load leaves the higher counters on
        // disk.
        EXPECT_EQ(g.saveBytes(), json({35, 8, 2}));  // no write
        EXPECT_EQ(writes(log), 0u);
        EXPECT_FALSE(log.contains("Setting "));
        if (*c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        } else {
            // The whole log is compared, so a backend value that ends the reading does so without
            // a line of its own.
            EXPECT_EQ(log.texts(), (std::vector<std::string>{"Attempting to set progress using this string: " + json({35, 8, 2}),
                                                             "Save data progress checked."}));
        }
    }
}

TEST(SaveFile, ARecordWithoutItsObjectIsOneLoggedFailureNotACrash) {
    Game g;
    // Only the writer is added, so its load in the first frame finds no record. That must end in
    // one log line and not in an exception.
    g.addWriter();
    LogCapture log;
    g.e().runFrame();
    EXPECT_EQ(log.count(eng::LogKind::Exception), 0u);
    EXPECT_EQ(log.count("SaveDataWriter: the scene has no object \"Save Progress\"."), 1u);
}

TEST(SaveFile, ARecordWithoutAHolderSaysItWillNotSurviveASceneLoad) {
    Game g;
    // Created without a parent, so nothing above the record could carry it across a scene load.
    g.e().createObject("Save Progress").addComponent<SaveProgress>();
    LogCapture log;
    g.e().runFrame();
    EXPECT_TRUE(log.contains("has no holder object above it"));
    EXPECT_EQ(log.count(eng::LogKind::Exception), 0u);
}

TEST(SaveFile, AnObjectNamedSaveProgressWithoutTheRecordIsOneLineNamingItAndNothingIsSaved) {
    Game g;
    g.e().createObject("Save Progress");
    LogCapture log;
    // Saving and loading are both called directly, without a writer in the scene. Each must log
    // the problem, return false and leave the disk alone.
    EXPECT_FALSE(SaveDataWriter::SaveProgress(g.e()));
    EXPECT_FALSE(SaveDataWriter::SetProgress(g.e()));
    EXPECT_EQ(log.count("SaveDataWriter: the object \"Save Progress\" has no SaveProgress."), 2u);
    EXPECT_EQ(log.lines.size(), 2u) << "one line each, then the work is skipped";
    EXPECT_FALSE(std::filesystem::exists(g.savePath()));
}

// An unreadable save may be replaced only after its bytes have been moved to another name. If the
// usual ".bad" name is taken by a folder, a longer name is used; if the move itself fails, the
// replacement is given up.
TEST(SaveFile, AnUnreadableFileIsNeverLostWhenItsKeepingPlaceIsTakenOrCannotBeMade) {
    struct Case {
        const char* name;
        bool badIsFolder;     // "savedata.sav.bad" is a folder already
        bool renameRefused;   // the file cannot be moved out of the way
        bool keptUnderStamp;  // else: left untouched in place
    };
    const Case cases[] = {
        {"the keeping name is a folder", true, false, true},
        {"the file cannot be moved", false, true, false},
        {"both", true, true, false},
    };
    // The closing brace is missing, so the file does not parse, although the 60 and 30 in it can
    // still be seen. These bytes must survive in every case.
    const std::string bytes = "{\"levelUnlock\":60,\"levelUnlockCompanion\":30 oops";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        g.writeSave(bytes);
        if (c.badIsFolder) fs::create_directories(g.savePath() + ".bad");
        FaultGuard faults;
        if (c.renameRefused) faults.failAt(eng::files::FaultPoint::MoveAside);
        auto& r = g.addRecord();
        g.addWriter();
        LogCapture log;
        g.e().runFrame();  // the load finds the file unreadable and tries to replace it
        EXPECT_EQ(flowtest::countersOf(r), (Counters{0, 0, 0})) << "progress starts from zeros in memory";
        if (c.badIsFolder) {
            EXPECT_TRUE(fs::is_directory(g.savePath() + ".bad"));
        }
        if (c.keptUnderStamp) {
            // Only the start of the name is fixed, so the file is looked up by its prefix. Exactly
            // one must exist, which also makes names[0] valid below.
            auto names = testing_support::filesStartingWith(g.savePath() + ".bad-");
            ASSERT_EQ(names.size(), 1u);
            const std::string kept = (fs::path(g.savePath()).parent_path() / names[0]).string();
            EXPECT_EQ(testing_support::readFile(kept), bytes);
            EXPECT_EQ(log.count("Kept the unreadable save file as \"" + kept + "\"."), 1u);
            EXPECT_EQ(g.saveBytes(), json({0, 0, 0}));
        } else {
            // The record holds zeros by now, so a write here would have replaced the old progress
            // with {0, 0, 0}.
            EXPECT_EQ(g.saveBytes(), bytes) << "left untouched";
            EXPECT_EQ(log.count("could not be kept aside, so it is left untouched and not written"), 1u);
            EXPECT_EQ(writes(log), 0u);
            // A door's write later in the run leaves it untouched too.
            r.levelUnlock = 1;
            LogCapture later;
            // The refusal does not depend on the load: a direct save checks the file again,
            // returns false and logs the reason, even though the record now holds a new value.
            EXPECT_FALSE(SaveDataWriter::SaveProgress(g.e()));
            EXPECT_EQ(g.saveBytes(), bytes);
            EXPECT_EQ(later.count("left untouched"), 1u);
        }
        EXPECT_EQ(log.count(eng::LogKind::Exception), 0u);
    }
}
