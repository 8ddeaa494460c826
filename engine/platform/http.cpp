#include "engine/platform/http.h"

#include <cctype>
#include <curl/curl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

extern char** environ;

namespace eng {

namespace {

void curlGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
    std::string* body;
    size_t max;
    bool tooLarge = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    if (sink->body->size() + n > sink->max) {
        sink->tooLarge = true;
        return 0;  // ends the transfer
    }
    sink->body->append(data, n);
    return n;
}

HttpResponse fetch(const std::string& url, const HttpOptions& options) {
    HttpResponse r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "Could not start a download.";
        return r;
    }
    std::string body;
    Sink sink{&body, options.maxBytes};
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(curl);
    if (sink.tooLarge) {
        r.error = "The answer from " + printable(url, 200) + " is larger than " + std::to_string(options.maxBytes) + " bytes.";
    } else if (code != CURLE_OK) {
        r.error = "Download of " + printable(url, 200) + " failed: " + (errbuf[0] ? errbuf : curl_easy_strerror(code));
    } else if (r.status < 200 || r.status > 299) {
        r.error = "Download of " + printable(url, 200) + " failed with status " + std::to_string(r.status) + ".";
    } else {
        r.ok = true;
        r.body = std::move(body);
    }
    return r;
}

}  // namespace

bool isWebAddress(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        size_t n = std::char_traits<char>::length(prefix);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return false;
    return true;
}

Http::Http() { curlGlobalInit(); }

Http::~Http() {
    for (auto& t : workers_)
        if (t.joinable()) t.join();
}

void Http::get(const std::string& url, Callback done, HttpOptions options) {
    if (!isWebAddress(url)) {
        std::lock_guard lock(mutex_);
        HttpResponse r;
        r.error = "Not an http or https address: " + printable(url, 200);
        finished_.push_back({std::move(done), std::move(r)});
        return;
    }
    {
        std::lock_guard lock(mutex_);
        ++running_;
    }
    workers_.emplace_back([this, url, done = std::move(done), options]() mutable {
        HttpResponse r = fetch(url, options);
        std::lock_guard lock(mutex_);
        finished_.push_back({std::move(done), std::move(r)});
        --running_;
    });
}

void Http::poll() {
    std::vector<Finished> due;
    {
        std::lock_guard lock(mutex_);
        due.swap(finished_);
        // Threads whose answer is in are done: join them so the list stays short.
        if (running_ == 0) {
            for (auto& t : workers_)
                if (t.joinable()) t.join();
            workers_.clear();
        }
    }
    // Each answer runs inside the engine's exception boundary: one failing answer is logged and
    // the others are still delivered.
    for (auto& f : due)
        if (f.done) Engine::guardedCall("HTTP answer", [&] { f.done(f.response); });
}

size_t Http::pending() const {
    std::lock_guard lock(mutex_);
    return running_ + finished_.size();
}

bool openUrl(const std::string& url, const UrlOpener& opener) {
    if (!isWebAddress(url)) {
        log::error("Not opening \"" + printable(url, 200) + "\": only http and https addresses are opened.");
        return false;
    }
    if (opener) return opener(url);
    pid_t pid = 0;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log::error("Could not start the browser for " + printable(url, 200) + ".");
        return false;
    }
    // Reap the helper when it ends, without blocking the frame.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace eng
