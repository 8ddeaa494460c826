/*
 * Simulates a games service with sign-in and saved games, kept in memory and optionally in a
 * folder. Operations are recorded in calls, and their status is mostly settled at once, while the
 * answer is queued through later() and delivered by poll(). Opening needs a completed sign-in;
 * reading and committing need metadata whose isOpen is set, which a successful open supplies.
 */
#include "engine/platform/games_service.h"

#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace eng {

const char* savedGameStatusName(SavedGameStatus s) {
    switch (s) {
        case SavedGameStatus::Success: return "Success";
        case SavedGameStatus::TimeoutError: return "TimeoutError";
        case SavedGameStatus::InternalError: return "InternalError";
        case SavedGameStatus::AuthenticationError: return "AuthenticationError";
        case SavedGameStatus::BadInputError: return "BadInputError";
    }
    return "InternalError";
}

std::string SavedGameMetadata::toString() const {
    std::ostringstream s;
    s << "SavedGameMetadata(filename: " << filename << ", description: " << description << ", playedTime: " << playedSeconds
      << ")";
    return s.str();
}

namespace {
// Saved-game names become file names only when they are plain names.
bool plainName(const std::string& n) {
    // Refuses separators and the two dot names, so folder + "/" + name stays directly inside the
    // folder: "slot1" passes, "../slot1" does not. Exactly 100 bytes is still accepted.
    if (n.empty() || n.size() > 100 || n == "." || n == "..") return false;
    for (unsigned char c : n)
        if (c < 0x20 || c == '/' || c == '\\' || c == 0x7f) return false;
    return true;
}
}  // namespace

void LocalGamesService::activate(bool, bool) {
    activated_ = true;
    calls.push_back({"activate", {}, {}});
}

// The delay is fixed when the answer is queued. A delay of 2 is counted down by two polls and
// answered on the third; 0 answers on the next poll.
void LocalGamesService::later(std::function<void()> answer) { pending_.push_back({answerAfterFrames, std::move(answer)}); }

// Takes one scripted status per call, in order; once an operation's queue is empty it succeeds.
SavedGameStatus LocalGamesService::nextStatus(const std::string& operation) {
    auto& q = statuses[operation];
    if (q.empty()) return SavedGameStatus::Success;
    SavedGameStatus s = q.front();
    q.pop_front();
    return s;
}

size_t LocalGamesService::count(const std::string& operation) const {
    size_t n = 0;
    for (const auto& c : calls) n += c.operation == operation;
    return n;
}

std::optional<GamesService::Bytes> LocalGamesService::loadFile(const std::string& name) const {
    if (folder.empty() || !plainName(name)) return std::nullopt;
    // Reads at most 1 MiB and refuses symbolic links; any read error looks the same to the caller
    // as a missing file.
    auto read = files::readAllText(folder + "/" + name, 1 << 20, files::Links::Refuse);
    if (!read.ok()) return std::nullopt;
    return Bytes(read.text.begin(), read.text.end());
}

void LocalGamesService::signIn(bool, std::function<void(bool)> outcome) {
    calls.push_back({"signIn", {}, {}});
    later([this, outcome = std::move(outcome)] {
        // signInSucceeds is read when the answer is delivered, not when signIn() is called. A
        // failed attempt never signs out an earlier success, and the outcome is then still true.
        signedIn_ = signedIn_ || signInSucceeds;
        if (outcome) outcome(signInSucceeds || signedIn_);
    });
}

void LocalGamesService::openSavedGame(const std::string& name, Opened outcome) {
    calls.push_back({"open", name, {}});
    // When signed out, no scripted status is consumed; it stays queued for the next permitted
    // open.
    SavedGameStatus status = signedIn_ ? nextStatus("open") : SavedGameStatus::AuthenticationError;
    later([name, status, outcome = std::move(outcome)] {
        SavedGameMetadata m{name, "", 0.0, status == SavedGameStatus::Success};
        if (outcome) outcome(status, m);
    });
}

void LocalGamesService::readSavedGame(const SavedGameMetadata& game, Read outcome) {
    calls.push_back({"read", game.filename, {}});
    SavedGameStatus status = game.isOpen ? nextStatus("read") : SavedGameStatus::BadInputError;
    Bytes bytes;
    if (status == SavedGameStatus::Success) {
        // Memory wins over the folder. A game found in neither gives Success with empty bytes. The
        // bytes are copied now, so a commit made before the answer arrives does not change them.
        if (auto it = saved.find(game.filename); it != saved.end())
            bytes = it->second;
        else if (auto f = loadFile(game.filename))
            bytes = *f;
    }
    later([status, bytes = std::move(bytes), outcome = std::move(outcome)] {
        if (outcome) outcome(status, bytes);
    });
}

void LocalGamesService::commitSavedGame(const SavedGameMetadata& game, double playedSeconds, const std::string& description,
                                        const Bytes& data, Opened outcome) {
    calls.push_back({"commit", description, data});
    SavedGameStatus status = game.isOpen ? nextStatus("commit") : SavedGameStatus::BadInputError;
    // The returned metadata is not open, so the game must be opened again before another read or
    // commit with it.
    SavedGameMetadata written{game.filename, description, playedSeconds, false};
    if (status == SavedGameStatus::Success) {
        // The data is stored immediately, so a read made before this commit's answer already sees
        // it.
        saved[game.filename] = data;
        if (!folder.empty() && plainName(game.filename)) {
            files::writeAllTextAtomic(folder + "/" + game.filename, std::string(data.begin(), data.end()));
        }
    }
    later([status, written, outcome = std::move(outcome)] {
        if (outcome) outcome(status, written);
    });
}

void LocalGamesService::poll() {
    // Answers queued by an answer wait for a later frame.
    size_t n = pending_.size();
    std::deque<Pending> keep;
    std::vector<std::function<void()>> due;
    for (size_t i = 0; i < n; ++i) {
        Pending p = std::move(pending_.front());
        pending_.pop_front();
        if (p.framesLeft > 0) {
            --p.framesLeft;
            keep.push_back(std::move(p));
        } else {
            due.push_back(std::move(p.answer));
        }
    }
    for (auto& p : pending_) keep.push_back(std::move(p));
    pending_ = std::move(keep);
    // Runs only after pending_ is rebuilt, so an answer that starts another operation adds to the
    // new queue and is not overwritten. Due answers run in the order they were queued.
    for (auto& a : due) Engine::guardedCall("games service answer", [&] { a(); });
}

}  // namespace eng
