/*
 * Turns backend operations into JSON POST requests and their answers into typed results or a
 * BackendError. The public methods build a body and pass post() a reader that unpacks the answer
 * and then calls the caller's done handler. A reader that cannot use an answer throws, and post()
 * turns that into the fail handler. The session token is the state shared between requests: login
 * stores it and post() sends it from then on.
 */
#include "engine/platform/game_backend.h"

#include <stdexcept>

#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// Throws for unreadable text and for valid JSON that is not an object, such as a bare array.
// Callers rely on this to look up keys without a type check; the throw ends in the catch inside
// post().
Json parseObject(const std::string& text) {
    Json j;
    std::string problem;
    if (!parseJsonText(text, j, problem)) throw std::runtime_error("The backend's answer could not be read: " + problem + ".");
    if (!j.is_object()) throw std::runtime_error("The backend's answer is not a JSON object.");
    return j;
}

// A missing key and a value of another type both give an empty text, so a caller cannot tell them
// from a text that is really empty.
std::string textOf(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An integer in the 32-bit range, else 0 (a value the service cannot mean).
int32_t intOf(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return 0;
    // Unsigned values are compared before any conversion to a signed type: 18446744073709551615
    // read as int64_t would become -1 and pass the range check below. Here it gives 0, as does
    // 3000000000.
    if (it->is_number_unsigned()) {
        auto u = it->get<uint64_t>();
        return u > static_cast<uint64_t>(INT32_MAX) ? 0 : static_cast<int32_t>(u);
    }
    auto v = it->get<int64_t>();
    return v < INT32_MIN || v > INT32_MAX ? 0 : static_cast<int32_t>(v);
}

// Lenient on purpose of the result: a missing or mistyped list gives no entries rather than a
// failure, and elements that are not objects are skipped. An object lacking fields still counts,
// with 0 or empty text in their place.
std::vector<BackendLeaderboardEntry> entriesOf(const Json& j) {
    std::vector<BackendLeaderboardEntry> out;
    auto it = j.find("entries");
    if (it == j.end() || !it->is_array()) return out;
    for (const auto& e : *it)
        if (e.is_object())
            out.push_back({intOf(e, "position"), textOf(e, "playerId"), textOf(e, "displayName"), intOf(e, "value")});
    return out;
}

}  // namespace

void HttpGameBackend::post(const std::string& path, const std::string& body, std::function<void(const std::string&)> read,
                           Fail fail) {
    // The address is asked for on every request, so a changed setting applies from the next one.
    // An unset function counts as an empty address.
    const std::string base = baseAddress_ ? baseAddress_() : std::string();
    HttpRequest request;
    request.method = "POST";
    request.url = base + path;
    request.body = body;
    if (!sessionToken_.empty()) request.headers.push_back("X-Session-Token: " + sessionToken_);
    if (base.empty()) {
        // Answered at the next poll like any other failure: a refused address is never sent.
        request.url = "no-backend:" + path;
    }
    // Whether there was an address is captured by value now, because the setting may have changed
    // by the time the answer arrives. The handlers move into the callback, which keeps them alive
    // until then.
    http_.send(
        std::move(request),
        [read = std::move(read), fail = std::move(fail), noBackend = base.empty()](const HttpResponse& r) {
            BackendError e;
            if (noBackend) {
                e.message = "No game backend address is set.";
                e.fullText = e.message;
            } else if (r.ok) {
                try {
                    read(r.body);
                    // Leaves before the shared fail call at the end, which the other paths all
                    // reach.
                    return;
                } catch (const std::exception& failure) {
                    e.message = failure.what();
                    e.fullText = "status " + std::to_string(r.status) + ": " + printable(r.body, 500);
                }
            } else {
                e.message = r.error;
                // A status of 0 means there is no answer to quote, so the transport error serves
                // as both texts. Otherwise the service's own errorMessage replaces the transport
                // error, but only when the body is a JSON object holding a non-empty one.
                if (r.status != 0) {
                    Json j;
                    std::string problem;
                    if (parseJsonText(r.body, j, problem) && j.is_object() && !textOf(j, "errorMessage").empty())
                        e.message = textOf(j, "errorMessage");
                    e.fullText = "status " + std::to_string(r.status) + ": " + printable(r.body, 500);
                } else {
                    e.fullText = r.error;
                }
            }
            if (fail) fail(e);
        },
        HttpOptions{kTimeoutSeconds, 1 << 20});
}

void HttpGameBackend::loginWithCustomId(const std::string& customId, bool createAccount, Done<BackendLogin> done, Fail fail) {
    Json body = {{"titleId", kTitleId}, {"customId", customId}, {"createAccount", createAccount}};
    // With the replace handler, dump() writes invalid UTF-8 as the replacement character; the
    // default handler would throw here, before any request was sent. The callback captures this to
    // store the token, so the backend must still exist when the login answer arrives.
    post("/login", body.dump(-1, ' ', false, Json::error_handler_t::replace),
         [this, done = std::move(done)](const std::string& text) {
             Json j = parseObject(text);
             // value() falls back to false only when newlyCreated is absent; a value that is not a
             // boolean throws and fails the login.
             BackendLogin login{textOf(j, "playerId"), j.value("newlyCreated", false)};
             // Checked before the token is touched, so a login that fails here leaves the earlier
             // session token in place.
             if (login.playerId.empty()) throw std::runtime_error("The backend's login answer holds no player id.");
             std::string token = textOf(j, "sessionToken");
             // A token goes into a header line: one that could break the line is not kept.
             if (token.find_first_of("\r\n") != std::string::npos) token.clear();
             // Stored before done runs, so requests started inside that handler already carry the
             // new token. An answer without a usable token clears the old one, and later requests
             // then go out without the header.
             sessionToken_ = token;
             if (done) done(login);
         },
         std::move(fail));
}

void HttpGameBackend::getUserData(const std::string& playerId, Done<UserData> done, Fail fail) {
    Json body = {{"playerId", playerId}};
    post("/user-data/get", body.dump(-1, ' ', false, Json::error_handler_t::replace),
         [done = std::move(done)](const std::string& text) {
             Json j = parseObject(text);
             UserData data;
             // Records without a text value are left out: {"A":{"value":"x"},"B":{"value":3}}
             // yields only A. No data object at all yields an empty map, still a success.
             if (auto it = j.find("data"); it != j.end() && it->is_object())
                 for (auto& [key, record] : it->items())
                     if (record.is_object() && record.contains("value") && record["value"].is_string())
                         data[key] = record["value"].get<std::string>();
             if (done) done(data);
         },
         std::move(fail));
}

void HttpGameBackend::updateUserData(const UserData& data, std::function<void()> done, Fail fail) {
    Json body = {{"data", data}};
    // The answer's body is ignored, so even an empty or non-JSON one counts as success here.
    post("/user-data/update", body.dump(-1, ' ', false, Json::error_handler_t::replace),
         [done = std::move(done)](const std::string&) {
             if (done) done();
         },
         std::move(fail));
}

void HttpGameBackend::getPlayerStatistics(Done<std::vector<BackendStatistic>> done, Fail fail) {
    // The body names no player; apart from the path, only the session header can tell the service
    // whose statistics are meant.
    post("/statistics/get", "{}",
         [done = std::move(done)](const std::string& text) {
             Json j = parseObject(text);
             std::vector<BackendStatistic> stats;
             if (auto it = j.find("statistics"); it != j.end() && it->is_array())
                 for (const auto& s : *it)
                     if (s.is_object()) stats.push_back({textOf(s, "name"), intOf(s, "value")});
             if (done) done(stats);
         },
         std::move(fail));
}

void HttpGameBackend::updatePlayerStatistics(const std::vector<BackendStatistic>& stats, std::function<void()> done,
                                             Fail fail) {
    // Starts as an explicit array so that an empty list is sent as [] and not as null.
    Json list = Json::array();
    for (const auto& s : stats) list.push_back({{"name", s.name}, {"value", s.value}});
    Json body = {{"statistics", list}};
    post("/statistics/update", body.dump(-1, ' ', false, Json::error_handler_t::replace),
         [done = std::move(done)](const std::string&) {
             if (done) done();
         },
         std::move(fail));
}

void HttpGameBackend::getLeaderboard(const std::string& statistic, int32_t startPosition,
                                     Done<std::vector<BackendLeaderboardEntry>> done, Fail fail) {
    Json body = {{"statistic", statistic}, {"startPosition", startPosition}};
    post("/leaderboard", body.dump(-1, ' ', false, Json::error_handler_t::replace),
         [done = std::move(done)](const std::string& text) {
             // parseObject may throw here, before done is called, so an unreadable answer reaches
             // only the fail handler.
             auto entries = entriesOf(parseObject(text));
             if (done) done(entries);
         },
         std::move(fail));
}

void HttpGameBackend::getLeaderboardAroundPlayer(const std::string& statistic, const std::string& playerId,
                                                 Done<std::vector<BackendLeaderboardEntry>> done, Fail fail) {
    Json body = {{"statistic", statistic}, {"playerId", playerId}};
    post("/leaderboard/around-player", body.dump(-1, ' ', false, Json::error_handler_t::replace),
         [done = std::move(done)](const std::string& text) {
             auto entries = entriesOf(parseObject(text));
             if (done) done(entries);
         },
         std::move(fail));
}

}  // namespace eng
