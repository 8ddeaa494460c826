// The game backend: an account per player found by a custom id, the player's user data (texts by
// key), statistics and leaderboards. The service is reached over HTTP with JSON bodies at a base
// address (a setting); every answer arrives later on the main thread, as a success or a failure
// (a message, and the failure's full text). The session token that a login returns is kept in
// memory for the later requests and is never written to the log or to a file.
//
//   POST {base}/login                    {"titleId","customId","createAccount"} -> {"playerId","newlyCreated","sessionToken"}
//   POST {base}/user-data/get            {"playerId"}          -> {"data":{"KEY":{"value":"TEXT"},...}}
//   POST {base}/user-data/update         {"data":{"KEY":"TEXT"}}
//   POST {base}/statistics/get           {}                    -> {"statistics":[{"name","value"}]}
//   POST {base}/statistics/update        {"statistics":[{"name","value"}]}
//   POST {base}/leaderboard              {"statistic","startPosition"} -> {"entries":[{"position","playerId","displayName","value"}]}
//   POST {base}/leaderboard/around-player {"statistic","playerId"}    -> the same
// Errors: a status outside 2xx, with {"errorMessage": "..."} when the service gives one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/http.h"

namespace eng {

struct BackendError {
    std::string message;   // a sentence: the service's errorMessage, or what went wrong on the way
    std::string fullText;  // the status and the whole answer, for a detailed log line
};

struct BackendLogin {
    std::string playerId;
    bool newlyCreated = false;
};

struct BackendStatistic {
    std::string name;
    int32_t value = 0;
};

struct BackendLeaderboardEntry {
    int32_t position = 0;
    std::string playerId;
    std::string displayName;
    int32_t value = 0;
};

class GameBackend {
public:
    using Fail = std::function<void(const BackendError&)>;
    template <class T>
    using Done = std::function<void(const T&)>;
    using UserData = std::map<std::string, std::string>;

    virtual ~GameBackend() = default;
    virtual void loginWithCustomId(const std::string& customId, bool createAccount, Done<BackendLogin> done, Fail fail) = 0;
    virtual void getUserData(const std::string& playerId, Done<UserData> done, Fail fail) = 0;
    virtual void updateUserData(const UserData& data, std::function<void()> done, Fail fail) = 0;
    virtual void getPlayerStatistics(Done<std::vector<BackendStatistic>> done, Fail fail) = 0;
    virtual void updatePlayerStatistics(const std::vector<BackendStatistic>& stats, std::function<void()> done, Fail fail) = 0;
    virtual void getLeaderboard(const std::string& statistic, int32_t startPosition,
                                Done<std::vector<BackendLeaderboardEntry>> done, Fail fail) = 0;
    virtual void getLeaderboardAroundPlayer(const std::string& statistic, const std::string& playerId,
                                            Done<std::vector<BackendLeaderboardEntry>> done, Fail fail) = 0;
};

// The backend over HTTP at a base address ("" = no backend: every request fails).
class HttpGameBackend : public GameBackend {
public:
    static constexpr const char* kTitleId = "nine-lives";
    static constexpr double kTimeoutSeconds = 15.0;

    HttpGameBackend(Http& http, std::function<std::string()> baseAddress)
        : http_(http), baseAddress_(std::move(baseAddress)) {}

    void loginWithCustomId(const std::string& customId, bool createAccount, Done<BackendLogin> done, Fail fail) override;
    void getUserData(const std::string& playerId, Done<UserData> done, Fail fail) override;
    void updateUserData(const UserData& data, std::function<void()> done, Fail fail) override;
    void getPlayerStatistics(Done<std::vector<BackendStatistic>> done, Fail fail) override;
    void updatePlayerStatistics(const std::vector<BackendStatistic>& stats, std::function<void()> done, Fail fail) override;
    void getLeaderboard(const std::string& statistic, int32_t startPosition, Done<std::vector<BackendLeaderboardEntry>> done,
                        Fail fail) override;
    void getLeaderboardAroundPlayer(const std::string& statistic, const std::string& playerId,
                                    Done<std::vector<BackendLeaderboardEntry>> done, Fail fail) override;

private:
    // Posts a JSON body; `read` turns a 2xx answer's JSON object into the success (it throws
    // std::runtime_error for an answer it cannot use, which becomes a failure).
    void post(const std::string& path, const std::string& body, std::function<void(const std::string& json)> read, Fail fail);

    Http& http_;
    std::function<std::string()> baseAddress_;
    std::string sessionToken_;
};

}  // namespace eng
