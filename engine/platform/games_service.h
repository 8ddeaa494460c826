// The phone games service: sign-in, the signed-in user's name, and saved games opened by name
// (with the service's own resolution of conflicting copies), read and committed. Every answer
// arrives later on the main thread, at the start of a frame, and each request is answered once.
//
// The stand-in, LocalGamesService, keeps the saved games in memory (or in a folder of the
// persistent data, for play) and answers after a chosen number of frames; its sign-in outcome,
// user name and per-operation statuses are settable, and it records every call, so that tests
// (and a person with --platform android-phone) can walk every road of the cloud copy.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

enum class SavedGameStatus { Success, TimeoutError, InternalError, AuthenticationError, BadInputError };
// The status's name as the service gives it ("Success", "TimeoutError", ...).
const char* savedGameStatusName(SavedGameStatus s);

struct SavedGameMetadata {
    std::string filename;
    std::string description;
    double playedSeconds = 0.0;
    bool isOpen = false;
    // "SavedGameMetadata(filename: ..., description: ..., playedTime: ...)"
    std::string toString() const;
};

class GamesService {
public:
    using Bytes = std::vector<uint8_t>;
    using Opened = std::function<void(SavedGameStatus, const SavedGameMetadata&)>;
    using Read = std::function<void(SavedGameStatus, const Bytes&)>;
    virtual ~GamesService() = default;

    // Initialises the service's platform (saved games on or off), its debug log, and makes it the
    // active social platform. Safe to call again.
    virtual void activate(bool savedGames, bool debugLog) = 0;
    // The platform instance exists (activate has run).
    virtual bool activated() const = 0;
    virtual bool authenticated() const = 0;
    virtual std::string userName() const = 0;
    // The outcome is delivered once; `silent` false lets the service show its own screens.
    virtual void signIn(bool silent, std::function<void(bool success)> outcome) = 0;
    // Opens a saved game by name, data from the cache or the network, conflicts resolved by the
    // copy with the longest played time.
    virtual void openSavedGame(const std::string& name, Opened outcome) = 0;
    // The bytes of an open copy (none when it holds none).
    virtual void readSavedGame(const SavedGameMetadata& game, Read outcome) = 0;
    // Writes the bytes and the update (played time, description) into an open copy.
    virtual void commitSavedGame(const SavedGameMetadata& game, double playedSeconds, const std::string& description,
                                 const Bytes& data, Opened outcome) = 0;
    // Called at the start of every frame on the main thread.
    virtual void poll() {}
};

class LocalGamesService : public GamesService {
public:
    struct Call {
        std::string operation;  // "activate", "signIn", "open", "read", "commit"
        std::string name;       // the saved game's name, or the description of a commit
        Bytes bytes;            // a commit's bytes
    };

    bool signInSucceeds = true;
    std::string user = "Local Player";
    int answerAfterFrames = 0;  // 0: at the next frame
    // Statuses to answer with, per operation ("open", "read", "commit"), first one first; an
    // empty queue answers Success.
    std::map<std::string, std::deque<SavedGameStatus>> statuses;
    // Saved games by name; a name without a copy reads as no bytes.
    std::map<std::string, Bytes> saved;
    // When set, saved games are also read from and written to files in this folder.
    std::string folder;
    std::vector<Call> calls;

    void activate(bool savedGames, bool debugLog) override;
    bool activated() const override { return activated_; }
    bool authenticated() const override { return signedIn_; }
    std::string userName() const override { return signedIn_ ? user : std::string(); }
    void signIn(bool silent, std::function<void(bool)> outcome) override;
    void openSavedGame(const std::string& name, Opened outcome) override;
    void readSavedGame(const SavedGameMetadata& game, Read outcome) override;
    void commitSavedGame(const SavedGameMetadata& game, double playedSeconds, const std::string& description,
                         const Bytes& data, Opened outcome) override;
    void poll() override;

    // Signs in at once (tests that start signed in).
    void setSignedIn(bool on) { signedIn_ = on; }
    size_t pendingAnswers() const { return pending_.size(); }
    size_t count(const std::string& operation) const;

private:
    SavedGameStatus nextStatus(const std::string& operation);
    void later(std::function<void()> answer);
    std::optional<Bytes> loadFile(const std::string& name) const;

    bool activated_ = false;
    bool signedIn_ = false;
    struct Pending {
        int framesLeft;
        std::function<void()> answer;
    };
    std::deque<Pending> pending_;
};

}  // namespace eng
