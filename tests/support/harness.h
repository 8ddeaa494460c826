// Headless test support: an engine stepped frame by frame, a captured log, temporary folders.
// Linking it also resets every registered type's class-wide fields before and after each test.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace testing_support {

// Collects every log line while it lives; lines are not echoed to stderr.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::pair<eng::LogKind, std::string>> lines;
    size_t count(eng::LogKind kind) const;
    size_t count(std::string_view text) const;  // lines containing `text`
    bool contains(std::string_view text) const { return count(text) > 0; }
    std::vector<std::string> texts() const;
    void clear() { lines.clear(); }

private:
    int hook_;
};

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// An engine for tests: fixed frame time (1/60 s unless given), assets from the project.
eng::EngineConfig testConfig(double frameTime = 1.0 / 60.0);

std::string readFile(const std::filesystem::path& p);
void writeFile(const std::filesystem::path& p, const std::string& text);  // makes missing folders
// Names of the entries in the folder of `prefix` whose names start with its last part.
std::vector<std::string> filesStartingWith(const std::string& prefix);

}  // namespace testing_support
