/*
 * Loads a flat JSON object into a typed map once at construction, serves reads and changes from
 * memory, and writes the whole map back on save(). Setters and deletions raise unsaved_, and only
 * a successful write lowers it, so a failed save can be tried again. An unreadable file is either
 * moved aside, which frees the path, or left in place with blocked_ set, which holds save() back
 * while something still exists there.
 */
#include "engine/platform/settings.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace eng {

Settings::Settings(std::string filePath) : path_(std::move(filePath)) { load(); }

void Settings::load() {
    // A link is not followed: whatever it points at is neither read nor written.
    auto read = files::readAllText(path_, maxFileBytes, files::Links::Refuse);
    // No file yet is a normal first start: nothing is logged and saving stays allowed.
    if (read.error.kind == files::ErrorKind::NotFound) return;
    std::string problem;
    Json doc;
    if (!read.ok()) {
        problem = read.error.message;
    } else if (parseJsonText(read.text, doc, problem) && !doc.is_object()) {
        problem = "it does not hold a JSON object";
    }
    if (problem.empty()) {
        // nlohmann counts unsigned numbers as integers too, and non-negative ones parse as
        // unsigned, so the two kinds are range-checked apart: 18446744073709551615 read as long
        // long would wrap to -1. Here -5 takes the signed branch, 7 the unsigned one, and
        // 3000000000 or 1.5 is skipped.
        for (auto& [key, v] : doc.items()) {
            if (v.is_string()) {
                values_[key] = v.get<std::string>();
            } else if (v.is_number_integer() && !v.is_number_unsigned() &&
                       v.get<long long>() >= std::numeric_limits<int>::min() &&
                       v.get<long long>() <= std::numeric_limits<int>::max()) {
                values_[key] = static_cast<int>(v.get<long long>());
            } else if (v.is_number_unsigned() && v.get<unsigned long long>() <= std::numeric_limits<int>::max()) {
                values_[key] = static_cast<int>(v.get<unsigned long long>());
            } else {
                // A skipped entry never reaches values_, so the next successful save leaves it out
                // of the file.
                log::warning("Stored setting \"" + printable(key, 80) + "\" in \"" + path_ +
                             "\" is neither a 32-bit integer nor a text and was skipped: " + printable(v.dump(), 80));
            }
        }
        return;
    }
    // Unreadable: keep the bytes under another name before anything can write over them.
    if (read.error.kind == files::ErrorKind::NotAFile) {
        log::error("Stored settings \"" + path_ + "\" are unreadable (" + problem +
                   "); the settings start empty and will not be saved over it.");
        blocked_ = true;
        return;
    }
    std::string bad;
    if (auto err = files::moveAsideKeepingOthers(path_, path_ + ".bad", bad)) {
        log::error("Stored settings \"" + path_ + "\" are unreadable (" + problem + ") and could not be kept aside: " +
                   err.message + " The settings start empty and will not be saved over the file.");
        blocked_ = true;
        return;
    }
    // The path is free now, so blocked_ stays false and the next save() can create a new file.
    log::error("Stored settings \"" + path_ + "\" were unreadable (" + problem + "); kept them as \"" + bad +
               "\" and started with empty settings.");
}

int Settings::getInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    // get_if yields null for the other type, so a mismatch falls through to 0 instead of throwing.
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return 0;
}

std::string Settings::getString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return {};
}

void Settings::setInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    unsaved_ = true;
}
void Settings::setString(std::string_view key, std::string value) {
    values_.insert_or_assign(std::string(key), std::move(value));
    unsaved_ = true;
}
bool Settings::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
void Settings::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key changes nothing, so unsaved_ keeps its value.
    if (it == values_.end()) return;
    values_.erase(it);
    unsaved_ = true;
}
void Settings::deleteAll() {
    values_.clear();
    unsaved_ = true;
}

bool Settings::save() {
    if (blocked_) {
        // The unreadable file may still hold the player's settings; re-check before refusing.
        if (files::exists(path_)) {
            log::error("Stored settings not saved: \"" + path_ + "\" is unreadable and could not be kept aside.");
            return false;
        }
        // Nothing is left at the path to overwrite, so saving resumes.
        blocked_ = false;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, v] : values_) {
        if (auto* i = std::get_if<int>(&v))
            doc[key] = *i;
        else
            doc[key] = std::get<std::string>(v);
    }
    std::string text;
    try {
        // Invalid UTF-8 becomes the replacement character; the default handler would throw and the
        // whole save would fail.
        text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
        log::error(std::string("Stored settings not saved: ") + e.what());
        return false;
    }
    if (auto err = files::writeAllTextAtomic(path_, text)) {
        log::error("Stored settings not saved: " + err.message);
        return false;
    }
    unsaved_ = false;
    return true;
}

}  // namespace eng
