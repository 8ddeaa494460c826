/*
 * Sends requests to the game backend and keeps the latest answers in PlayFabId, playerData and
 * playerStats, which the lookups by key read without a new request. Login comes first: its answer
 * brings the player id that later requests pass on, and then fetches data and statistics. A
 * successful update fetches the matching set again, so the kept copy follows the backend's answer
 * and not the value sent. Callbacks that touch the component hold a Ref and do nothing once it has
 * gone.
 */
#include "game/services/web/play_fab_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "game/shared/platform_access.h"

namespace game {

std::string PlayFabManager::masked(std::string_view id) {
    // Two characters of a short id would give away much of it, so ids under 8 characters show only
    // their length: a 9-character id shows its first 2, a 5-character id none.
    const size_t shown = id.size() >= 8 ? 2 : 0;
    return eng::printable(id.substr(0, shown), 2) + "…(" + std::to_string(id.size()) + " characters)";
}

eng::GameBackend& PlayFabManager::backend() { return platformOf(engine()).backend(); }

eng::GameBackend::Fail PlayFabManager::failure(std::string text) {
    // The handler runs after this call has returned, so it owns the text. It uses nothing of the
    // component and needs no Ref.
    return [text = std::move(text)](const eng::BackendError& e) {
        eng::log::error(text);
        eng::log::error(e.message);
    };
}

void PlayFabManager::LoginToPlayFab(const std::string& userId) {
    eng::log::info("logging in with Plimsa ID: " + masked(userId));
    eng::Ref<PlayFabManager> self = this;
    backend().loginWithCustomId(
        userId, true,
        [self](const eng::BackendLogin& login) {
            PlayFabManager* me = self.get();
            if (!me) return;
            // Stored before the two requests below, because GetPlayerData passes PlayFabId to the
            // backend.
            me->PlayFabId = login.playerId;
            eng::log::info("got PlayFabId: " + eng::printable(login.playerId, 80));
            eng::log::info(login.newlyCreated ? "(new account)" : "(existing account)");
            me->GetPlayerData();
            me->GetPlayerStats();
        },
        failure("Error logging in player with Plimsa User ID:"));
}

void PlayFabManager::GetPlayerData() {
    eng::Ref<PlayFabManager> self = this;
    backend().getUserData(
        PlayFabId,
        [self](const eng::GameBackend::UserData& data) {
            PlayFabManager* me = self.get();
            if (!me) return;
            eng::log::info("Got user data");
            if (data.empty()) {
                eng::log::info("No user data available");
                return;
            }
            // Cleared first so that a key missing from this answer does not linger from an earlier
            // one. An empty answer has already returned above and leaves the earlier records as
            // they were.
            me->playerData.clear();
            for (const auto& [key, value] : data) me->playerData[key] = UserDataRecord{value};
        },
        failure("Got error retrieving user data"));
}

void PlayFabManager::GetPlayerStats() {
    eng::Ref<PlayFabManager> self = this;
    backend().getPlayerStatistics(
        [self](const std::vector<eng::BackendStatistic>& stats) {
            PlayFabManager* me = self.get();
            if (!me) return;
            eng::log::info("Got user stats");
            if (stats.empty()) {
                eng::log::info("No user stats available");
                return;
            }
            me->playerStats = stats;
        },
        failure("Got error retrieving user stats"));
}

std::string PlayFabManager::GetDataValueForKey(const std::string& key) const {
    auto it = playerData.find(key);
    // A key stored with an empty text returns that empty text; the word "empty" is returned only
    // for a missing key or when it is itself the stored text.
    return it == playerData.end() ? std::string("empty") : it->second.Value;
}

void PlayFabManager::UpdatePlayerData(const std::string& key, const std::string& value) {
    eng::Ref<PlayFabManager> self = this;
    backend().updateUserData(
        {{key, value}},
        [self] {
            if (PlayFabManager* me = self.get()) {
                eng::log::info("Successfully updated user data");
                me->GetPlayerData();
            }
        },
        failure("Got error setting user data"));
}

void PlayFabManager::UpdatePlayerStats(const std::string& key, int32_t value) {
    // Built before the request because both callbacks run later, when the caller's key may no
    // longer exist; each keeps its own copy.
    const std::string what = eng::printable(key, 80) + ", " + std::to_string(value);
    eng::log::info("requesting to update stat: " + eng::printable(key, 80) + " to " + std::to_string(value));
    eng::Ref<PlayFabManager> self = this;
    backend().updatePlayerStatistics(
        {{key, value}},
        [self, what] {
            if (PlayFabManager* me = self.get()) {
                eng::log::info("Successfully updated user stats: " + what);
                me->GetPlayerStats();
            }
        },
        [what](const eng::BackendError& e) {
            // Logs the error's full text, where failure() logs its message.
            eng::log::error("Got error setting user stats: " + what);
            eng::log::error(e.fullText);
        });
}

int32_t PlayFabManager::GetStatsValueForKey(const std::string& key) const {
    // The first statistic with a matching name wins. A stored value of -1 looks the same to the
    // caller as a missing one.
    for (const auto& s : playerStats)
        if (s.name == key) return s.value;
    return -1;
}

std::shared_ptr<std::vector<PlayFabManager::LeaderboardEntry>> PlayFabManager::GetLeaderboard(const std::string& statName,
                                                                                             int32_t startPosition) {
    // The caller and the callback share ownership of the list, so the answer has a place to go
    // even if the caller has dropped its pointer or this component is gone. After a failure the
    // list stays empty, just as it is while the answer is pending.
    auto list = std::make_shared<std::vector<LeaderboardEntry>>();
    const std::string stat = eng::printable(statName, 80);
    backend().getLeaderboard(
        statName, startPosition,
        [list, stat](const std::vector<LeaderboardEntry>& entries) {
            eng::log::info("Got leaderboard for stat: " + stat);
            *list = entries;
        },
        failure("Got error retrieving leaderboard"));
    return list;
}

std::shared_ptr<std::vector<PlayFabManager::LeaderboardEntry>> PlayFabManager::GetLeaderboardAroundPlayer(
    const std::string& statName) {
    auto list = std::make_shared<std::vector<LeaderboardEntry>>();
    const std::string stat = eng::printable(statName, 80);
    // Passes PlayFabId as it is at the time of the call, so this belongs after the login's answer,
    // which fills it in.
    backend().getLeaderboardAroundPlayer(
        statName, PlayFabId,
        [list, stat](const std::vector<LeaderboardEntry>& entries) {
            eng::log::info("Got leaderboard around player for stat: " + stat);
            *list = entries;
        },
        failure("Got error retrieving leaderboard around player"));
    return list;
}

}  // namespace game
