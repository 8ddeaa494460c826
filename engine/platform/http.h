// HTTP GET of small texts through libcurl, and opening web addresses in the system browser.
// Only http and https addresses are accepted (redirects included). A request runs on its own
// thread with a time-out and a size cap; its answer is delivered on the main thread by poll().
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

struct HttpResponse {
    bool ok = false;     // transfer completed with a 2xx status
    long status = 0;     // HTTP status, 0 when no answer came
    std::string body;    // the body (empty unless ok)
    std::string error;   // a plain sentence when not ok
};

struct HttpOptions {
    double timeoutSeconds = 10.0;
    size_t maxBytes = 1 << 20;
};

// True for an address starting "http://" or "https://" (any case) with no control characters.
bool isWebAddress(const std::string& url);

class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    Http();
    ~Http();  // waits for the requests still running (each ends by its time-out)
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Starts a GET; `done` is called from a later poll(), never from inside get().
    void get(const std::string& url, Callback done, HttpOptions options = {});
    // Delivers the answers that arrived since the last call (main thread).
    void poll();
    size_t pending() const;

private:
    struct Finished {
        Callback done;
        HttpResponse response;
    };
    mutable std::mutex mutex_;
    std::vector<Finished> finished_;
    std::vector<std::thread> workers_;
    size_t running_ = 0;
};

// Opens `url` in the system browser without a shell ("xdg-open" with the address as its only
// argument). False, with an error line, for anything that is not an http or https address.
using UrlOpener = std::function<bool(const std::string& url)>;
bool openUrl(const std::string& url, const UrlOpener& opener = {});

}  // namespace eng
