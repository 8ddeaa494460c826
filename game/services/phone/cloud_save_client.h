// The cloud copy of the progress on the phone games service: the saved game "savedata.sav"
// holding the progress record's JSON text. One client lives for the whole run, made by the first
// save-data writer and kept by the engine (as one of its modules), so saves requested after the
// writer's scene has gone still go through, and nothing of it outlives the engine.
//
// One saved-game open is in flight at a time and every open ends as the request that started it
// (a load's open reads, a save's open commits). Requests that come while an open is in flight
// wait their turn: at most one load and one save (repeated saves are one save) wait.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/games_service.h"

namespace game {

// The progress record's three counters as the cloud copy and the save file hold them.
struct ProgressCounters {
    int32_t levelUnlock = 0;
    int32_t levelUnlockCompanion = 0;
    int32_t levelUnlockReset = 0;

    // One JSON object; a field missing from it reads as 0. nullopt for a text that is not a JSON
    // object or holds a counter that is not a 32-bit integer.
    static std::optional<ProgressCounters> fromJson(const std::string& text);
    // {"levelUnlock":N,"levelUnlockCompanion":N,"levelUnlockReset":N}
    std::string toJson() const;
    // Per counter, the larger of the two.
    static ProgressCounters max(const ProgressCounters& a, const ProgressCounters& b);
    friend bool operator==(const ProgressCounters&, const ProgressCounters&) = default;
};

class CloudSaveClient final : public eng::Module {
public:
    static constexpr const char* kSavedGameName = "savedata.sav";

    // Registers the save on every change of the active scene to a scene other than "Intro".
    explicit CloudSaveClient(eng::Engine& engine);
    ~CloudSaveClient() override;
    // The run's client, made on first use.
    static CloudSaveClient& of(eng::Engine& engine);
    eng::Engine& engine() const { return engine_; }

    bool Authenticated() const;
    // A save: the progress record of "Save Progress" when the open answers, raised to the last
    // merge of this run (a commit never goes below what the merge wrote to the save file).
    void SaveToCloud();
    void LoadFromCloud();

    // The purpose of the open in flight: true for a save, false for a load (or none).
    bool mSaving() const { return busy_ && currentIsSave_; }
    bool loadInFlight() const;
    bool busy() const { return busy_; }

private:
    enum class Purpose { Load, Save };
    void start(Purpose p);
    void finish();
    void SavedGameOpened(Purpose p, eng::SavedGameStatus status, const eng::SavedGameMetadata& game);
    void SavedGameLoaded(eng::SavedGameStatus status, const eng::GamesService::Bytes& bytes);
    void ProcessCloudData(const eng::GamesService::Bytes& bytes);
    void SavedGameWritten(eng::SavedGameStatus status, const eng::SavedGameMetadata& game);
    eng::GamesService& service() const;
    std::string saveFilePath() const;

    eng::Engine& engine_;
    int listener_ = 0;
    bool busy_ = false;
    bool currentIsSave_ = false;
    std::deque<Purpose> waiting_;
    std::optional<ProgressCounters> lastMerge_;
};

}  // namespace game
