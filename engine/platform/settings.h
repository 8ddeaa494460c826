// Stored settings: integers and strings by key, kept in one JSON file and written on save().
// An absent key reads 0 or ""; an integer read of a string entry gives 0 and the reverse "".
// A file that cannot be read as settings is kept aside as "<file>.bad" (or, when that name is
// taken, "<file>.bad-<UTC time>") and reported, and the store starts empty; when it cannot be
// kept aside, or is not a regular file (a link, a folder, a FIFO), save() refuses to write over it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class Settings {
public:
    // Reads `filePath` when it exists.
    explicit Settings(std::string filePath);

    int getInt(std::string_view key) const;
    std::string getString(std::string_view key) const;
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    // Writes the file atomically; false (with an error line) when it could not be written.
    bool save();
    // True when a key was written or deleted since the file was read or last saved.
    bool unsaved() const { return unsaved_; }

    const std::string& filePath() const { return path_; }
    static constexpr size_t maxFileBytes = 1 << 20;

private:
    void load();
    using Value = std::variant<int, std::string>;
    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    bool blocked_ = false;  // an unreadable file could not be kept aside
    bool unsaved_ = false;
};

}  // namespace eng
