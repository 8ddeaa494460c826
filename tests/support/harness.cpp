/*
 * Gives tests a clean start and a view of the log. A listener that installs itself at start-up
 * resets class-wide fields around each test, a hook gathers log lines while a capture lives, and a
 * temporary folder goes away with its owner. The remaining functions build an engine configuration
 * and read, write and list files.
 */
#include "tests/support/harness.h"

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/registry.h"

namespace testing_support {

namespace {
// Every test starts and ends with the behaviours' class-wide fields at their declared values, so
// no test sees what another left there (in the game they outlive scene loads by design).
class ClassWideReset final : public ::testing::EmptyTestEventListener {
    // Runs after SetUpTestSuite, so class-wide values set there are gone before the first test
    // body.
    void OnTestStart(const ::testing::TestInfo&) override { eng::TypeRegistry::instance().resetClassWide(); }
    void OnTestEnd(const ::testing::TestInfo&) override { eng::TypeRegistry::instance().resetClassWide(); }
};
// Initialising this constant runs the lambda, so no test has to call anything. Append hands the
// listener to GoogleTest, which deletes it.
const bool kClassWideResetInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ClassWideReset);
    return true;
}();
}  // namespace

LogCapture::LogCapture() {
    eng::log::setEcho(false);
    hook_ = eng::log::addHook([this](eng::LogKind k, const std::string& m) { lines.emplace_back(k, m); });
}
LogCapture::~LogCapture() {
    // The hook holds this object's address, so it must be gone before `lines` is destroyed.
    eng::log::removeHook(hook_);
    eng::log::setEcho(true);
}
size_t LogCapture::count(eng::LogKind kind) const {
    size_t n = 0;
    for (auto& l : lines)
        if (l.first == kind) ++n;
    return n;
}
size_t LogCapture::count(std::string_view text) const {
    size_t n = 0;
    for (auto& l : lines)
        if (l.second.find(text) != std::string::npos) ++n;
    return n;
}
std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    for (auto& l : lines) out.push_back(l.second);
    return out;
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The process id separates programs running in parallel, the counter separates folders within
    // one program, and the random number guards against leftovers under a reused id.
    path_ = std::filesystem::temp_directory_path() /
            ("game-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}
TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

eng::EngineConfig testConfig(double frameTime) {
    eng::EngineConfig c;
    c.assetsDir = GAME_ASSETS_DIR;
    c.frameTime = frameTime;
    return c;
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    // A file that cannot be opened yields an empty string, just like an empty file.
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
void writeFile(const std::filesystem::path& p, const std::string& text) {
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

std::vector<std::string> filesStartingWith(const std::string& prefix) {
    std::filesystem::path p(prefix);
    std::string start = p.filename().string();
    std::vector<std::string> out;
    std::error_code ec;
    // With "/tmp/a/save" this lists /tmp/a and keeps "save.dat". A missing folder gives an empty
    // result through `ec`, and the order of names is unspecified.
    for (auto& entry : std::filesystem::directory_iterator(p.parent_path(), ec)) {
        std::string name = entry.path().filename().string();
        if (name.compare(0, start.size(), start) == 0) out.push_back(name);
    }
    return out;
}

}  // namespace testing_support
