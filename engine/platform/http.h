// HTTP requests of small texts through libcurl's multi interface, and opening web addresses in
// the system browser. Only http and https addresses are accepted (redirects included). Requests
// run without threads of their own: poll(), called at the start of every frame on the main
// thread, moves the transfers on without waiting and delivers the answers that are complete.
// Every request has a time-out and a size cap, and can be cancelled: a cancelled request's
// answer is never delivered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct HttpResponse {
    bool ok = false;     // transfer completed with a 2xx status
    long status = 0;     // HTTP status, 0 when no answer came
    std::string body;    // the body; for a status outside 2xx the server's body too (error details)
    std::string error;   // a plain sentence when not ok
};

struct HttpOptions {
    double timeoutSeconds = 10.0;
    size_t maxBytes = 1 << 20;
};

// A request other than a plain GET: the method, a body and extra header lines ("Name: value").
struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::string> headers;
};

using HttpRequestId = uint64_t;

// True for an address starting "http://" or "https://" (any case) with no control characters.
bool isWebAddress(const std::string& url);

class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    Http();
    ~Http();  // ends the transfers still running; their answers are not delivered
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Starts a GET; `done` is called from a later poll(), never from inside get().
    HttpRequestId get(const std::string& url, Callback done, HttpOptions options = {});
    // Starts any request; the same rules as get().
    HttpRequestId send(HttpRequest request, Callback done, HttpOptions options = {});
    // Ends the request; its answer is never delivered. False when it is unknown or delivered.
    bool cancel(HttpRequestId id);
    // Moves the transfers on and delivers the answers complete since the last call (main thread).
    void poll();
    // Requests started and not yet delivered or cancelled.
    size_t pending() const;

    struct Transfer;  // one running request (http.cpp)

private:
    struct Finished {
        HttpRequestId id;
        uint64_t seq;
        Callback done;
        HttpResponse response;
    };
    void finish(HttpRequestId id, HttpResponse response);

    void* multi_ = nullptr;  // CURLM*
    HttpRequestId nextId_ = 1;
    uint64_t nextSeq_ = 1;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> running_;
    std::vector<Finished> finished_;
};

// Opens `url` in the system browser without a shell ("xdg-open" with the address as its only
// argument). False, with an error line, for anything that is not an http or https address.
using UrlOpener = std::function<bool(const std::string& url)>;
bool openUrl(const std::string& url, const UrlOpener& opener = {});

}  // namespace eng
