/*
 * Exercises the settings store, the file helpers and the platform identity against real files in
 * temporary folders. Tests that need an engine build a headless one, reach its Platform module
 * through platformOf and work on that. Where a restart matters, a second engine is built on the
 * same TempDir; only the folder passes between the two, so whatever the second one reads must have
 * gone through settings.json. The fault hook is set through a free function and belongs to no
 * engine, so a test that sets it has to clear it again.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "app/setup.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "tests/support/game_engine.h"
#include "tests/support/harness.h"

using testing_support::LogCapture;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;
using testing_support::filesStartingWith;
namespace fs = std::filesystem;

namespace {

// Two calls with the same `dir` act as two runs of one installation, since the engine keeps its
// config folder inside it. A failed build is recorded with EXPECT because ASSERT needs a function
// that returns void.
std::unique_ptr<eng::Engine> engineIn(const TempDir& dir, const std::string& platform = "") {
    std::string error;
    auto e = testing_support::gameEngineIn(dir, platform, error);
    EXPECT_TRUE(e) << error;
    return e;
}

// Throws when the module is absent: a function returning a reference has no null to hand back and
// can't use ASSERT, while GoogleTest reports the exception as a failure of the running test.
eng::Platform& platformOf(eng::Engine& e) {
    auto* p = e.module<eng::Platform>();
    if (!p) throw std::runtime_error("no platform module");
    return *p;
}

// Clears the fault hook at the end of the scope, also when an exception or an early return leaves
// it, so an injected fault doesn't reach later writes.
struct FaultGuard {
    ~FaultGuard() { eng::files::setFaultHook({}); }
};

}  // namespace

// The inner scope destroys the first engine before the second one is built. That engine never gets
// notifyQuit, so its destruction alone must not save anything.
TEST(Settings, ValuesSurviveASaveAndARestartAndOnlyWhatWasSaved) {
    TempDir dir;
    {
        auto e = engineIn(dir);
        auto& s = platformOf(*e).settings();
        s.setInt("MusicVolumeSetting", 70);
        s.setInt("Negative", -12);
        s.setString("Jump", "space");
        // Two-byte UTF-8 characters and quotation marks, which JSON has to escape, must both come
        // back unchanged. The hex escapes end where they should because neither `t` nor a space is
        // a hex digit.
        s.setString("Unicode", "\xc3\xa9t\xc3\xa9 \"quoted\"");
        s.setInt("Gone", 1);
        s.deleteKey("Gone");
        s.setString("Changed", "text");
        s.setInt("Changed", 3);  // a set may change the type
        ASSERT_TRUE(s.save());
        // Set after the save and followed by neither another save nor notifyQuit, so it is lost
        // with this engine.
        s.setInt("NotSaved", 5);
    }
    auto e = engineIn(dir);
    auto& s = platformOf(*e).settings();
    EXPECT_EQ(s.getInt("MusicVolumeSetting"), 70);
    EXPECT_EQ(s.getInt("Negative"), -12);
    EXPECT_EQ(s.getString("Jump"), "space");
    EXPECT_EQ(s.getString("Unicode"), "\xc3\xa9t\xc3\xa9 \"quoted\"");
    EXPECT_FALSE(s.hasKey("Gone"));
    EXPECT_EQ(s.getInt("Changed"), 3);
    // The key holds an int now, so reading it as a string gives the empty default and not the
    // earlier "text".
    EXPECT_EQ(s.getString("Changed"), "");
    EXPECT_FALSE(s.hasKey("NotSaved"));
    EXPECT_EQ(platformOf(*e).configPath(), (dir.path() / "config").string());
}

// A closed window ends the run without the settings panel's own save: what the player changed
// since the last save is kept all the same, and a run that changed nothing writes nothing.
TEST(Settings, WritesSinceTheLastSaveAreKeptWhenTheRunQuits) {
    TempDir dir;
    {
        auto e = engineIn(dir);
        platformOf(*e).settings().setInt("FogSetting", 0);
        // No save() was called, so notifyQuit has to write the change.
        e->notifyQuit();
    }
    auto e = engineIn(dir);
    auto& s = platformOf(*e).settings();
    // An absent key reads 0 as well, so it is the hasKey check after this one that proves the zero
    // was stored.
    EXPECT_EQ(s.getInt("FogSetting"), 0);
    EXPECT_TRUE(s.hasKey("FogSetting"));
    // With the file gone, a write at quit would show as a new file. This run has only read
    // settings, so none may appear.
    fs::remove(s.filePath());
    e->notifyQuit();
    EXPECT_FALSE(fs::exists(s.filePath()));
}

// An absent key and a key of the other type read alike, as 0 or an empty string, so hasKey is what
// tells them apart.
TEST(Settings, AbsentKeysReadZeroOrEmptyAndTypesDoNotMix) {
    TempDir dir;
    auto e = engineIn(dir);
    auto& s = platformOf(*e).settings();
    EXPECT_EQ(s.getInt("Nothing"), 0);
    EXPECT_EQ(s.getString("Nothing"), "");
    EXPECT_FALSE(s.hasKey("Nothing"));
    s.setString("Text", "12");
    s.setInt("Number", 12);
    // Nothing is converted: the text "12" doesn't read as the number 12, nor the number as text.
    EXPECT_EQ(s.getInt("Text"), 0);
    EXPECT_EQ(s.getString("Number"), "");
    EXPECT_TRUE(s.hasKey("Text"));
    s.deleteKey("Nothing");  // harmless
    s.deleteAll();
    EXPECT_FALSE(s.hasKey("Text"));
}

// Each case runs in a folder of its own through three stages: a load that moves the bytes to
// settings.json.bad with one error, a save of new settings beside that copy, and a restart that
// reads the new file.
TEST(Settings, AnUnreadableFileIsKeptAsideAndReported) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The last case is one byte over the cap, the smallest size that has to be refused.
    const Case cases[] = {
        {"not JSON", "{\"Mute\": 1,"},
        {"not an object", "[1, 2]"},
        {"empty", ""},
        {"too large", std::string(eng::Settings::maxFileBytes + 1, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directories(dir.path() / "config");
        const auto file = dir.path() / "config" / "settings.json";
        writeFile(file, c.bytes);
        // Must exist before the engine, because the settings are read and the error is logged
        // while the engine is being built.
        LogCapture log;
        auto e = engineIn(dir);
        auto& s = platformOf(*e).settings();
        EXPECT_EQ(log.count(eng::LogKind::Error), 1u);
        EXPECT_TRUE(log.contains(file.string() + ".bad"));
        // The "not JSON" text breaks off after a complete Mute entry, so this also checks that
        // nothing is taken from a half-parsed file.
        EXPECT_FALSE(s.hasKey("Mute"));
        EXPECT_EQ(readFile(file.string() + ".bad"), c.bytes);
        s.setInt("Mute", 0);
        ASSERT_TRUE(s.save());
        EXPECT_EQ(readFile(file.string() + ".bad"), c.bytes) << "the kept copy is never written over by a save";
        auto again = engineIn(dir);
        EXPECT_TRUE(platformOf(*again).settings().hasKey("Mute"));
    }
}

TEST(Settings, EntriesOfOtherTypesAreSkippedWithAWarningAndTheRestLoads) {
    TempDir dir;
    fs::create_directories(dir.path() / "config");
    // Only A and E have a type the store takes. D is 2 to the power 32, too large for a 32-bit
    // int; cut to its low 32 bits it would be 0, the same as an absent key, so hasKey is checked
    // and not the value.
    writeFile(dir.path() / "config" / "settings.json", R"({"A": 4, "B": 1.5, "C": [1], "D": 4294967296, "E": "x"})");
    LogCapture log;
    auto e = engineIn(dir);
    auto& s = platformOf(*e).settings();
    EXPECT_EQ(s.getInt("A"), 4);
    EXPECT_EQ(s.getString("E"), "x");
    EXPECT_FALSE(s.hasKey("B"));
    EXPECT_FALSE(s.hasKey("D"));
    // One warning each for B, C and D.
    EXPECT_EQ(log.count(eng::LogKind::Warning), 3u);
    // Bad entries don't make the whole file unreadable, so it stays where it is.
    EXPECT_FALSE(fs::exists(dir.path() / "config" / "settings.json.bad"));
}

TEST(Settings, ASettingsPathThatCannotBeKeptAsideIsNeverWrittenOver) {
    TempDir dir;
    const auto file = dir.path() / "config" / "settings.json";
    fs::create_directories(file / "inner");  // a folder where the file belongs
    LogCapture log;
    auto e = engineIn(dir);
    auto& s = platformOf(*e).settings();
    EXPECT_EQ(log.count(eng::LogKind::Error), 1u);
    s.setInt("Mute", 1);
    // The value was accepted in memory, but save() reports failure for as long as the original
    // could be neither read nor moved away.
    EXPECT_FALSE(s.save());
    EXPECT_TRUE(fs::is_directory(file / "inner"));
}

// Lets the write fail at each of four stages in turn. After each one the target must hold its old
// bytes and no temporary file may be left beside it.
TEST(Files, AtomicWriteUnderInjectedFaultsLeavesTheOldBytes) {
    using eng::files::FaultPoint;
    TempDir dir;
    const std::string path = (dir.path() / "file.txt").string();
    for (FaultPoint point : {FaultPoint::OpenTemp, FaultPoint::WriteTemp, FaultPoint::SyncTemp, FaultPoint::BeforeRename}) {
        SCOPED_TRACE(static_cast<int>(point));
        writeFile(path, "old bytes");
        FaultGuard guard;
        // The hook answers true to make a stage fail. It does so for the chosen point only, so the
        // write gets through the stages before it.
        eng::files::setFaultHook([point](FaultPoint p, const std::string&) { return p == point; });
        auto err = eng::files::writeAllTextAtomic(path, "new bytes that are longer");
        // The returned error converts to true on failure, so the EXPECT_FALSE on a later write
        // means that it succeeded.
        EXPECT_TRUE(err);
        EXPECT_NE(err.message.find(path), std::string::npos) << err.message;
        EXPECT_EQ(readFile(path), "old bytes");
        EXPECT_TRUE(filesStartingWith(path + ".tmp").empty());
    }
    eng::files::setFaultHook({});
    // The same path works once the hook is cleared, which shows that the failures came from the
    // hook and not from the folder.
    EXPECT_FALSE(eng::files::writeAllTextAtomic(path, "new"));
    EXPECT_EQ(readFile(path), "new");
    // Into a folder that does not exist: an error, nothing created.
    EXPECT_TRUE(eng::files::writeAllTextAtomic((dir.path() / "no" / "file").string(), "x"));
}

TEST(Files, ReadsAreCappedAndErrorsAreTold) {
    TempDir dir;
    const std::string path = (dir.path() / "f").string();
    writeFile(path, std::string(100, 'a'));
    // The cap is inclusive: 100 bytes are read under a cap of 100 and refused as TooLarge under
    // 99.
    auto exact = eng::files::readAllText(path, 100);
    EXPECT_TRUE(exact.ok());
    EXPECT_EQ(exact.text.size(), 100u);
    EXPECT_EQ(eng::files::readAllText(path, 99).error.kind, eng::files::ErrorKind::TooLarge);
    EXPECT_EQ(eng::files::readAllText(path + "x", 100).error.kind, eng::files::ErrorKind::NotFound);
    EXPECT_EQ(eng::files::readAllText(dir.str(), 100).error.kind, eng::files::ErrorKind::NotAFile);
    // The explicit length keeps the zero byte and the `b` after it; built from the literal alone,
    // the string would end at "a". Reading must not stop at the zero byte either.
    writeFile(path, std::string("a\0b", 3));
    EXPECT_EQ(eng::files::readAllText(path, 100).text, std::string("a\0b", 3));
}

TEST(Platform, IdentityFromTheCommandLine) {
    struct Case {
        const char* id;
        eng::DeviceKind device;
        eng::OperatingSystem os;
        bool web, editor, store;
    };
    using D = eng::DeviceKind;
    using O = eng::OperatingSystem;
    // An id is a platform name, optionally followed by a colon and an edition. An empty id gives
    // the same identity as "linux", and web and editor count as desktop devices, so isMobile() is
    // false for them.
    const Case cases[] = {
        {"", D::Desktop, O::Linux, false, false, false},
        {"linux", D::Desktop, O::Linux, false, false, false},
        {"linux:store", D::Desktop, O::Linux, false, false, true},
        {"windows:plain", D::Desktop, O::Windows, false, false, false},
        {"macos", D::Desktop, O::MacOS, false, false, false},
        {"android-phone", D::Phone, O::Android, false, false, false},
        {"android-tablet", D::Tablet, O::Android, false, false, false},
        {"ios-phone", D::Phone, O::IOS, false, false, false},
        {"ios-tablet:store", D::Tablet, O::IOS, false, false, true},
        {"web", D::Desktop, O::Browser, true, false, false},
        {"editor", D::Desktop, O::Linux, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TempDir dir;
        auto e = engineIn(dir, c.id);
        const auto& p = platformOf(*e).identity();
        EXPECT_EQ(p.device, c.device);
        EXPECT_EQ(p.os, c.os);
        EXPECT_EQ(p.isMobile(), c.device != D::Desktop);
        EXPECT_EQ(p.webPlayer, c.web);
        EXPECT_EQ(p.editor, c.editor);
        EXPECT_EQ(p.isStoreEdition(), c.store);
    }
    // Each id breaks one rule: names are case-sensitive, "android" lacks its device, "deluxe" is
    // no known edition, neither side of the colon may be empty, and a trailing space isn't
    // trimmed.
    for (const char* bad : {"Linux", "android", "web:deluxe", "linux:", ":store", "ios-phone "}) {
        SCOPED_TRACE(bad);
        eng::RunOptions o;
        o.headless = true;
        o.platform = bad;
        std::string error;
        // Calls makeEngine directly, because engineIn would record the expected null engine as a
        // failure.
        EXPECT_EQ(app::makeEngine(o, error), nullptr);
        EXPECT_NE(error.find("unknown"), std::string::npos) << error;
    }
}

TEST(Platform, DataFolderIsCreatedAndHasNoTrailingSeparator) {
    TempDir dir;
    eng::RunOptions o;
    o.headless = true;
    o.configDir = (dir.path() / "c").string() + "/";
    // Neither `d` nor `deeper` exists yet, so the folders must be created through both levels, and
    // both trailing slashes must go.
    o.dataDir = (dir.path() / "d" / "deeper").string() + "//";
    std::string error;
    auto e = app::makeEngine(o, error);
    ASSERT_TRUE(e) << error;
    auto& p = platformOf(*e);
    EXPECT_EQ(p.persistentDataPath(), (dir.path() / "d" / "deeper").string());
    EXPECT_TRUE(fs::is_directory(p.persistentDataPath()));
    // A name is joined to the path with a slash of its own, which is why the path must not end in
    // one.
    EXPECT_FALSE(eng::files::writeAllTextAtomic(p.persistentDataPath() + "/savedata.sav", "x"));
    EXPECT_EQ(readFile(dir.path() / "d" / "deeper" / "savedata.sav"), "x");
}

TEST(Platform, DefaultFoldersFollowTheUserFolders) {
    EXPECT_EQ(eng::Platform::defaultConfigDir("g").substr(0, 1), "/");
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/somewhere/data/", 1);
    EXPECT_EQ(eng::Platform::defaultDataDir("g"), "/somewhere/data/g");
    setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
    EXPECT_NE(eng::Platform::defaultDataDir("g"), "relative/g");
    // `old` is only tested for null here, not read. A variable that was unset must be unset again,
    // since setting it to an empty string would be a different state for later tests.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST(Platform, QuitEndsTheRunAndServiceAnswersArriveAtTheNextFrame) {
    TempDir dir;
    auto e = engineIn(dir, "android-phone");
    auto& p = platformOf(*e);
    auto* service = dynamic_cast<eng::LocalAchievementService*>(&p.achievements());
    ASSERT_NE(service, nullptr);
    int answers = 0;
    // A failed answer would add 100, so a total of 1 means exactly one answer, and a successful
    // one. The callback must not run inside this call, only during runFrame.
    p.achievements().reportProgress("x", 100.0, [&](bool ok) { answers += ok ? 1 : 100; });
    EXPECT_EQ(answers, 0);
    e->runFrame();
    EXPECT_EQ(answers, 1);
    // An engine made for tests has no backend address: a request fails at the next frame.
    std::string failure;
    // The success callback writes a text of its own, so an unexpected login would show up in the
    // comparison.
    p.backend().loginWithCustomId("u", true, [&](const eng::BackendLogin&) { failure = "logged in"; },
                                  [&](const eng::BackendError& err) { failure = err.message; });
    EXPECT_EQ(failure, "");
    e->runFrame();
    EXPECT_EQ(failure, "No game backend address is set.");
    EXPECT_TRUE(p.ads().isSupported()) << "the ads stand-in shows adverts on phones";
    EXPECT_FALSE(e->quitRequested());
    // Quitting only raises a request that the engine reports; the call itself returns to the test.
    p.quit();
    EXPECT_TRUE(e->quitRequested());
}

TEST(Files, AnUnreadableFileSetAsideAgainKeepsEveryEarlierCopy) {
    TempDir dir;
    fs::create_directories(dir.path() / "config");
    const auto file = dir.path() / "config" / "settings.json";
    std::vector<std::string> versions = {"{first", "{second", "{third"};
    // Each round puts a new unreadable file in place and starts an engine, which has to set it
    // aside without replacing a copy from an earlier round.
    for (const std::string& bytes : versions) {
        writeFile(file, bytes);
        LogCapture log;
        auto e = engineIn(dir);
        EXPECT_EQ(log.count(eng::LogKind::Error), 1u);
    }
    std::vector<std::string> kept;
    for (const std::string& name : filesStartingWith(file.string() + ".bad")) kept.push_back(readFile(dir.path() / "config" / name));
    // A folder listing has no fixed order, so the contents are sorted; the three texts are already
    // in alphabetical order in the expected list.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"{first", "{second", "{third"}));
    EXPECT_EQ(readFile(file.string() + ".bad"), "{first") << "the first copy keeps the plain name";
}

TEST(Files, AtomicWritesNeverFollowALinkPlantedAtATemporaryName) {
    TempDir dir;
    const std::string path = (dir.path() / "file.txt").string();
    const std::string victim = (dir.path() / "victim.txt").string();
    writeFile(victim, "precious");
    writeFile(path, "old");
    // Opening this name in the ordinary way would follow the link and put the new text into
    // victim.txt.
    fs::create_symlink(victim, path + ".tmp");
    ASSERT_FALSE(eng::files::writeAllTextAtomic(path, "new"));
    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(readFile(victim), "precious");
    // symlink_status looks at the link itself, whereas a plain exists would follow it to the
    // victim.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".tmp"))) << "the stale name is cleared, not followed";
    // The new file is the written one, not a link.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
}

TEST(Files, ReadsRefuseFifosAndDevicesAtOnceAndLinksWhenAsked) {
    TempDir dir;
    const std::string fifo = (dir.path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string target = (dir.path() / "target").string();
    writeFile(target, "{}");
    const std::string link = (dir.path() / "link").string();
    fs::create_symlink(target, link);
    using eng::files::ErrorKind;
    using eng::files::Links;
    // An ordinary open of a FIFO for reading waits until a writer appears, and there is none here,
    // so a read that didn't refuse it would hang the test.
    EXPECT_EQ(eng::files::readAllText(fifo, 100).error.kind, ErrorKind::NotAFile);
    // This device delivers zero bytes without end, so it has to be refused by its type and not by
    // reading up to the cap.
    EXPECT_EQ(eng::files::readAllText("/dev/zero", 100).error.kind, ErrorKind::NotAFile);
    EXPECT_EQ(eng::files::readAllText(link, 100).text, "{}");
    auto refused = eng::files::readAllText(link, 100, Links::Refuse);
    EXPECT_EQ(refused.error.kind, ErrorKind::NotAFile);
    // The kind is the same as for a FIFO or a device, so the message has to tell that a link was
    // the reason.
    EXPECT_NE(refused.error.message.find("symbolic link"), std::string::npos);
}

TEST(Settings, AFifoOrALinkInPlaceOfTheFileIsReportedAndNeverWrittenThrough) {
    for (bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "link");
        TempDir dir;
        fs::create_directories(dir.path() / "config");
        const auto file = (dir.path() / "config" / "settings.json").string();
        const auto victim = (dir.path() / "victim.json").string();
        // The target holds valid settings, so if the link were followed, Mute would be present
        // after the load.
        writeFile(victim, R"({"Mute": 1})");
        if (fifo)
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        else
            fs::create_symlink(victim, file);
        LogCapture log;
        auto e = engineIn(dir);
        auto& s = platformOf(*e).settings();
        EXPECT_EQ(log.count(eng::LogKind::Error), 1u);
        EXPECT_FALSE(s.hasKey("Mute"));
        s.setInt("Mute", 0);
        // Unlike an unreadable regular file, neither of these is moved aside to make room for a
        // new one, so the save has to fail and leave both the entry and the victim as they were.
        EXPECT_FALSE(s.save());
        EXPECT_EQ(readFile(victim), R"({"Mute": 1})");
        EXPECT_TRUE(fifo ? fs::is_fifo(file) : fs::is_symlink(file));
    }
}
