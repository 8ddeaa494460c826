// The web edition's game-backend client, on the object "PlimsaPlugin" beside the bridge. It logs
// in with the page's user id (creating the account when there is none), then reads the player's
// user data and statistics, so that the main menu's progress load can take the three counters
// from the backend. Every request is answered later on the main thread; a failure is logged in
// two lines and changes nothing. The user id is the account's only credential, so the log shows
// it masked.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/platform/game_backend.h"

namespace game {

class PlayFabManager final : public eng::Behaviour {
public:
    struct UserDataRecord {
        std::string Value;
    };
    using LeaderboardEntry = eng::BackendLeaderboardEntry;

    std::string PlayFabId;
    std::map<std::string, UserDataRecord> playerData;
    std::vector<eng::BackendStatistic> playerStats;

    void LoginToPlayFab(const std::string& userId);
    void GetPlayerData();
    void GetPlayerStats();
    // The text stored under the key, or "empty" when there is none (also before any answer).
    std::string GetDataValueForKey(const std::string& key) const;

    // Not called by the game.
    void UpdatePlayerData(const std::string& key, const std::string& value);
    void UpdatePlayerStats(const std::string& key, int32_t value);
    // The statistic's value, or -1 when there is none.
    int32_t GetStatsValueForKey(const std::string& key) const;
    // Empty until the answer arrives, then filled with its entries.
    std::shared_ptr<std::vector<LeaderboardEntry>> GetLeaderboard(const std::string& statName, int32_t startPosition);
    std::shared_ptr<std::vector<LeaderboardEntry>> GetLeaderboardAroundPlayer(const std::string& statName);

    // "us…(9 characters)": enough to tell ids apart in a log, not enough to sign in with.
    static std::string masked(std::string_view id);

    static void describe(eng::TypeBuilder<PlayFabManager>&) {}

private:
    eng::GameBackend& backend();
    // Logs a failure: the fixed text, then the error's message.
    static eng::GameBackend::Fail failure(std::string text);
};

}  // namespace game
