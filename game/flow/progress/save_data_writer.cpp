#include "game/flow/progress/save_data_writer.h"

#include <charconv>
#include <filesystem>
#include <cstdint>
#include <optional>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "game/flow/progress/progress_json.h"
#include "game/flow/progress/save_progress.h"
#include "game/services/web/play_fab_manager.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"

namespace game {

namespace {

namespace files = eng::files;

// A class member function named SaveProgress hides the record's class inside SaveDataWriter.
using Record = game::SaveProgress;

// The progress record on "Save Progress"; null, with one error line, when there is none.
Record* record(eng::Engine& e) {
    if (Record* r = findComponent<Record>(e, names::kSaveProgress)) return r;
    reportMissing("SaveDataWriter", names::kSaveProgress, e.find(names::kSaveProgress) ? "SaveProgress" : "");
    return nullptr;
}

// Keeps a non-empty file that does not hold a JSON object, and a link, FIFO or device in its
// place, as "<path>.bad" (or "<path>.bad-<UTC time>" when that is taken) so that writing over it
// loses nothing. A folder stays where it is (the write then fails). False when it could not be
// moved.
bool keepUnreadableAside(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) return true;
    if (!files::isSpecial(path)) {
        if (!files::isRegularFile(path) || files::fileSize(path) == 0) return true;
        auto read = files::readAllText(path, SaveDataWriter::kMaxFileBytes, files::Links::Refuse);
        if (read.ok() && (read.text.empty() || flow::isJsonObject(read.text))) return true;
    }
    std::string bad;
    if (auto err = files::moveAsideKeepingOthers(path, path + ".bad", bad)) {
        eng::log::error("The unreadable save file \"" + path +
                        "\" could not be kept aside, so it is left untouched and not written; progress starts "
                        "from what the game holds: " + err.message);
        return false;
    }
    eng::log::warning("Kept the unreadable save file as \"" + bad + "\".");
    return true;
}

// A counter on disk never goes down: whoever writes (a door, a pack end, the ending, a load
// that took lower values from elsewhere) writes at least what the readable file holds, and the
// record is raised to it so that memory and disk agree. A file that is not a JSON object was
// kept aside already and holds nothing to keep.
void raiseToFile(const std::string& path, Record& r) {
    auto read = files::readAllText(path, SaveDataWriter::kMaxFileBytes, files::Links::Refuse);
    if (!read.ok()) return;
    auto onFile = flow::countersInJson(read.text);
    if (!onFile) return;
    for (size_t i = 0; i < flow::kCounterFields.size(); ++i) {
        const auto& f = flow::kCounterFields[i];
        if ((*onFile)[i] <= r.*f.member) continue;
        eng::log::info(std::string("The save file holds ") + f.key + " " + std::to_string((*onFile)[i]) +
                       ", more than the record's " + std::to_string(r.*f.member) + "; keeping " +
                       std::to_string((*onFile)[i]) + ".");
        r.*f.member = (*onFile)[i];
    }
}

// A decimal integer, with optional spaces around it and an optional sign; nullopt otherwise.
std::optional<int32_t> parseDecimal(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    int32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

int32_t notNegative(int32_t v, const std::string& source) {
    if (v >= 0) return v;
    eng::log::warning(source + " was negative (" + std::to_string(v) + "); using 0.");
    return 0;
}

}  // namespace

void SaveDataWriter::describe(eng::TypeBuilder<SaveDataWriter>& t) { t.method("LoadProgress", &SaveDataWriter::LoadProgress); }

void SaveDataWriter::onStart() { LoadProgress(); }

std::string SaveDataWriter::savePath(eng::Engine& e) { return game::platformOf(e).persistentDataPath() + "/savedata.sav"; }

bool SaveDataWriter::SaveProgress(eng::Engine& e) {
    Record* found = record(e);
    if (!found) return false;
    Record& r = *found;
    const std::string path = savePath(e);
    if (!keepUnreadableAside(path)) return false;
    raiseToFile(path, r);
    const std::string json = flow::progressJson(r);
    eng::log::info("Saving progress: " + json + " to file.");
    if (auto err = files::writeAllTextAtomic(path, json)) {
        eng::log::error("Could not save progress: " + err.message);
        return false;
    }
    return true;
}

bool SaveDataWriter::SetProgress(eng::Engine& e) {
    Record* found = record(e);
    if (!found) return false;
    Record& r = *found;
    const std::string path = savePath(e);
    // One read, and after a rewrite of an unreadable file one more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A link is not followed: what it points at is neither read nor logged.
        auto read = files::readAllText(path, kMaxFileBytes, files::Links::Refuse);
        std::string problem;
        if (read.ok()) {
            eng::log::info("Attempting to set progress using this string: " + eng::printable(read.text));
            switch (flow::applyProgressJson(read.text, r)) {
                case flow::ParseOutcome::Applied: return true;
                case flow::ParseOutcome::NotJson: problem = "it is not valid JSON."; break;
                case flow::ParseOutcome::TooDeep:
                    problem = "it nests deeper than " + std::to_string(eng::kMaxJsonDepth) + " levels.";
                    break;
                case flow::ParseOutcome::NotAnObject: problem = "it does not hold a JSON object."; break;
            }
        } else {
            problem = read.error.message;
        }
        eng::log::error("Could not read the save file \"" + path + "\": " + problem);
        if (attempt == 1) {
            eng::log::error("The save file is still unreadable after rewriting it; progress stays as it is.");
            return false;
        }
        if (!SaveProgress(e)) {
            eng::log::error("The save file could not be replaced by the current progress.");
            return false;
        }
    }
    return false;
}

void SaveDataWriter::LoadProgress() {
    eng::Engine& e = engine();
    Record* found = record(e);
    if (!found) return;
    Record& r = *found;
    if (!SetProgress(e)) {
        // The file could not be read nor rewritten: nothing more is raised or written.
        eng::log::error("Save data progress not checked: the save file is unusable; progress stays as it is.");
        return;
    }
    eng::Platform& platform = game::platformOf(e);
    if (eng::Object* web = e.find(names::kWebPlugin)) {
        // Web edition: the backend's values replace the counters; the first value that is not
        // a number ("empty" before the backend's data arrived) ends this step.
        auto* client = web->getComponent<PlayFabManager>();
        if (!client) reportMissing("SaveDataWriter", names::kWebPlugin, "PlayFabManager");
        for (const auto& f : flow::kCounterFields) {
            if (!client) break;
            auto v = parseDecimal(client->GetDataValueForKey(std::string(f.legacyKey)));
            if (!v) break;
            r.*f.member = notNegative(*v, std::string("Backend value \"") + std::string(f.legacyKey) + "\"");
        }
    } else {
        // Legacy stored keys only ever raise a counter.
        for (const auto& f : flow::kCounterFields) {
            int32_t stored = notNegative(platform.settings().getInt(f.legacyKey),
                                         std::string("Stored setting \"") + std::string(f.legacyKey) + "\"");
            if (stored > r.*f.member) {
                r.*f.member = stored;
                eng::log::info(f.raisedLine + std::to_string(stored));
                SaveProgress(e);
            }
        }
    }
    eng::log::info("Save data progress checked.");
}

}  // namespace game
