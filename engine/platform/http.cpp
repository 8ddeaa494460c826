/*
 * Runs HTTP requests without blocking the frame and hands their answers to callbacks from poll().
 * A request started by send() lives in running_ under its id; when it ends, finish() moves its
 * callback and response to finished_, and the last part of poll() delivers from there in sequence
 * order. The transfer itself is done by a libcurl multi handle or, in the browser, by
 * emscripten_fetch, and the two share the queue and the delivery. Since transfers advance and
 * callbacks run only in poll() on the libcurl road, it has to be called regularly. A separate
 * helper opens web addresses in the user's browser.
 */
#include "engine/platform/http.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/fetch.h>
#include <cstring>
#else
#include <curl/curl.h>
#include <spawn.h>
#include <sys/wait.h>
#endif

#include "engine/core/engine.h"
#include "engine/core/log.h"

#ifndef __EMSCRIPTEN__
// POSIX leaves the declaration of this variable to the program; openUrl passes it on so that the
// helper inherits the environment.
extern char** environ;
#endif

namespace eng {

#ifdef __EMSCRIPTEN__

// In the browser the requests go through its own fetching (emscripten_fetch): its answers arrive
// between frames and wait in their transfer until poll() delivers them in the order they came.
struct Http::Transfer {
    HttpRequestId id = 0;
    uint64_t key = 0;  // this transfer's entry in live()
    Callback done;
    std::string url;
    std::string body;  // the request's body, kept until the request is sent
    size_t maxBytes = 0;
    bool complete = false;
    uint64_t arrival = 0;
    HttpResponse response;
};

namespace {

// Transfers whose answer is awaited, by key; a cancelled or ended transfer is gone from here, and
// its answer, when it comes, is dropped.
std::map<uint64_t, Http::Transfer*>& live() {
    static std::map<uint64_t, Http::Transfer*> transfers;
    return transfers;
}
// Both counters are shared by all Http objects, as live() is, so a key identifies one transfer
// among all of them.
uint64_t nextKey = 1;
uint64_t nextArrival = 1;

// The fetch carries a key and not a pointer, because the transfer may have been cancelled and
// destroyed by now; its key is then no longer in live() and nothing is touched. The fetch is
// closed in either case, which frees its data, so the body is copied out first.
void answered(emscripten_fetch_t* fetch, bool success) {
    const auto key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(fetch->userData));
    auto it = live().find(key);
    if (it != live().end()) {
        Http::Transfer& t = *it->second;
        HttpResponse& r = t.response;
        r.status = fetch->status;
        const std::string where = printable(t.url, 200);
        std::string body = fetch->data && fetch->numBytes > 0
                               ? std::string(fetch->data, static_cast<size_t>(fetch->numBytes))
                               : std::string();
        // The limit is checked here once the whole body is in memory, and an answer over it keeps
        // its status but loses its body.
        if (body.size() > t.maxBytes) {
            r.error = "The answer from " + where + " is larger than " + std::to_string(t.maxBytes) + " bytes.";
        } else if (r.status == 0) {
            // Status 0 means that no HTTP answer came at all, so there is no status worth
            // reporting.
            r.error = std::string("Download of ") + where + " failed: " +
                      (fetch->statusText[0] ? fetch->statusText : "no answer (network error or time-out)");
        } else if (!success || r.status < 200 || r.status > 299) {
            r.error = "Download of " + where + " failed with status " + std::to_string(r.status) + ".";
            // The body of a failed status is kept beside the error, so the caller can still read
            // what the service said in it.
            r.body = std::move(body);
        } else {
            r.ok = true;
            r.body = std::move(body);
        }
        t.complete = true;
        // Records the order of arrival, which poll() needs because running_ is walked in its own
        // order and not by arrival.
        t.arrival = nextArrival++;
        live().erase(it);
    }
    emscripten_fetch_close(fetch);
}

void fetchSucceeded(emscripten_fetch_t* fetch) { answered(fetch, true); }
void fetchFailed(emscripten_fetch_t* fetch) { answered(fetch, false); }

}  // namespace

#else

namespace {

void curlGlobalInit() {
    // curl_global_init has to run before any other use of libcurl, and once is enough however many
    // Http objects are made.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t writeBody(char* data, size_t size, size_t count, void* user);

}  // namespace

// One request on the libcurl road. libcurl holds plain pointers to this object, its error buffer
// and its header list, so it must stay at one address until its handle has left the multi handle;
// moving the unique_ptr that owns it does not move the object.
struct Http::Transfer {
    CURL* curl = nullptr;
    curl_slist* headers = nullptr;
    Callback done;
    std::string url;
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    char errbuf[CURL_ERROR_SIZE] = {0};

    ~Transfer() {
        // The easy handle goes first because it still refers to the header list.
        if (curl) curl_easy_cleanup(curl);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

// Called by libcurl for each piece of the body. With maxBytes 10 and 8 bytes held, a piece of 2 is
// stored and a piece of 3 is refused. Returning fewer bytes than were offered makes libcurl fail
// with a write error, and tooLarge lets poll() report the real cause.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Http::Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // ends the transfer
    }
    t->body.append(data, n);
    return n;
}

}  // namespace

#endif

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

#ifdef __EMSCRIPTEN__
Http::Http() { (void)multi_; }  // no multi handle in the browser

Http::~Http() {
    // A fetch that is still under way will answer later; without its entry in live() that answer
    // is dropped instead of being written into a destroyed transfer.
    for (auto& [id, t] : running_) live().erase(t->key);
    running_.clear();
}
#else
Http::Http() {
    curlGlobalInit();
    // This can be null when libcurl fails to make the handle; send() then refuses requests, and
    // the other methods test for it before use.
    multi_ = curl_multi_init();
}

Http::~Http() {
    auto* multi = static_cast<CURLM*>(multi_);
    // Each easy handle has to leave the multi handle before its transfer destroys it, and the
    // multi handle is cleaned up last. No callback runs for the requests dropped here.
    for (auto& [id, t] : running_)
        if (multi) curl_multi_remove_handle(multi, t->curl);
    running_.clear();
    if (multi) curl_multi_cleanup(multi);
}
#endif

HttpRequestId Http::get(const std::string& url, Callback done, HttpOptions options) {
    HttpRequest request;
    request.url = url;
    return send(std::move(request), std::move(done), options);
}

HttpRequestId Http::send(HttpRequest request, Callback done, HttpOptions options) {
    const HttpRequestId id = nextId_++;
    // A refusal takes the same road as an answer: an error response is queued in finished_ under
    // the request's id, so send() itself never runs a callback.
    auto refuse = [&](std::string why) {
        HttpResponse r;
        r.error = std::move(why);
        finished_.push_back({id, nextSeq_++, std::move(done), std::move(r)});
        return id;
    };
    if (!isWebAddress(request.url)) return refuse("Not an http or https address: " + printable(request.url, 200));
    if (request.method != "GET" && request.method != "POST")
        return refuse("Unsupported request method \"" + printable(request.method, 20) + "\".");
    // A header line is one line: a line break would smuggle in another header.
    for (const auto& h : request.headers)
        if (h.find_first_of("\r\n") != std::string::npos) return refuse("A request header holds a line break.");
#ifdef __EMSCRIPTEN__
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->key = nextKey++;
    t->done = std::move(done);
    t->url = request.url;
    t->maxBytes = options.maxBytes;
    t->body = std::move(request.body);
    if (request.method == "POST") request.headers.push_back("Content-Type: " + request.contentType);
    // "Name: value" lines as the name, value pairs the browser's fetch takes.
    std::vector<std::string> parts;
    // "Accept:  text/plain" becomes the pair "Accept" and "text/plain"; a line without a colon is
    // left out.
    for (const auto& h : request.headers) {
        const size_t colon = h.find(':');
        if (colon == std::string::npos) continue;
        size_t start = colon + 1;
        while (start < h.size() && h[start] == ' ') ++start;
        parts.push_back(h.substr(0, colon));
        parts.push_back(h.substr(start));
    }
    // The pointers are taken only once `parts` is complete, since growing that vector could move
    // its strings. The list ends with a null pointer.
    std::vector<const char*> headers;
    for (const auto& p : parts) headers.push_back(p.c_str());
    headers.push_back(nullptr);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, request.method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(options.timeoutSeconds * 1000.0);
    attr.onsuccess = fetchSucceeded;
    attr.onerror = fetchFailed;
    attr.userData = reinterpret_cast<void*>(static_cast<uintptr_t>(t->key));
    // The closing null is always in the list, so a size of 1 means that there are no headers.
    attr.requestHeaders = headers.size() > 1 ? headers.data() : nullptr;
    if (request.method == "POST") {
        attr.requestData = t->body.data();
        attr.requestDataSize = t->body.size();
    }
    // Registered before the fetch starts, so that its answer finds the entry.
    live()[t->key] = t.get();
    Transfer* raw = t.get();
    running_.emplace(id, std::move(t));
    if (!emscripten_fetch(&attr, request.url.c_str())) {
        // The callback is taken back before the transfer is destroyed, and the entry in live()
        // goes before the object it points to.
        done = std::move(raw->done);  // the refusal is answered like any other
        live().erase(raw->key);
        running_.erase(id);
        return refuse("Could not start a download.");
    }
    return id;
#else
    auto* multi = static_cast<CURLM*>(multi_);
    auto t = std::make_unique<Transfer>();
    t->curl = curl_easy_init();
    if (!multi || !t->curl) return refuse("Could not start a download.");
    t->done = std::move(done);
    t->url = request.url;
    t->maxBytes = options.maxBytes;
    CURL* curl = t->curl;
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // The same two protocols hold for redirects, so a server cannot lead the request to another
    // kind of address such as file.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for its time-outs, which does not go well with a program
    // that has several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Covers the whole transfer, redirects included: 15.0 seconds becomes 15000. libcurl takes 0
    // as no time limit.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, t->errbuf);
    // The id travels with the easy handle, so poll() can find the transfer from a completion
    // message.
    curl_easy_setopt(curl, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    if (request.method == "POST") {
        // The size has to be set before the body: COPYPOSTFIELDS copies that many bytes, and
        // without it would stop at the first zero byte. A copy is needed because `request` ends
        // with this call.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        request.headers.push_back("Content-Type: " + request.contentType);
    }
    for (const auto& h : request.headers) t->headers = curl_slist_append(t->headers, h.c_str());
    if (t->headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, t->headers);
    if (curl_multi_add_handle(multi, curl) != CURLM_OK) return refuse("Could not start a download.");
    running_.emplace(id, std::move(t));
    return id;
#endif
}

// True when the request was still running or its answer was still waiting, and its callback will
// then not run. False for an unknown id or an answer already handed out, which includes a callback
// cancelling its own request.
bool Http::cancel(HttpRequestId id) {
    if (auto it = running_.find(id); it != running_.end()) {
#ifdef __EMSCRIPTEN__
        // Only the entry is dropped; the browser's fetch goes on, and its answer is ignored when
        // it comes.
        live().erase(it->second->key);
#else
        if (auto* multi = static_cast<CURLM*>(multi_)) curl_multi_remove_handle(multi, it->second->curl);
#endif
        running_.erase(it);
        return true;
    }
    for (auto it = finished_.begin(); it != finished_.end(); ++it)
        if (it->id == id) {
            finished_.erase(it);
            return true;
        }
    return false;
}

// Moves a request from running_ to finished_. The callback is moved out and the transfer detached
// from libcurl or live() before the erase, which destroys the transfer; an id that is not running
// is ignored.
void Http::finish(HttpRequestId id, HttpResponse response) {
    auto it = running_.find(id);
    if (it == running_.end()) return;
    finished_.push_back({id, nextSeq_++, std::move(it->second->done), std::move(response)});
#ifdef __EMSCRIPTEN__
    live().erase(it->second->key);
#else
    if (auto* multi = static_cast<CURLM*>(multi_)) curl_multi_remove_handle(multi, it->second->curl);
#endif
    running_.erase(it);
}

void Http::poll() {
#ifdef __EMSCRIPTEN__
    {
        // Collected first because finish() erases from running_, which must not happen while it is
        // being walked. Sorting the pairs puts the earliest arrival first.
        std::vector<std::pair<uint64_t, HttpRequestId>> complete;
        for (const auto& [id, t] : running_)
            if (t->complete) complete.emplace_back(t->arrival, id);
        std::sort(complete.begin(), complete.end());
        for (const auto& [arrival, id] : complete) {
            auto it = running_.find(id);
            HttpResponse r = std::move(it->second->response);
            finish(id, std::move(r));
        }
    }
#else
    auto* multi = static_cast<CURLM*>(multi_);
    if (multi && !running_.empty()) {
        int stillRunning = 0;
        // Moves all transfers on as far as they can go without waiting; the loop below then
        // collects those that ended.
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            const auto id = static_cast<HttpRequestId>(reinterpret_cast<uintptr_t>(priv));
            auto it = running_.find(id);
            if (it == running_.end()) continue;
            Transfer& t = *it->second;
            HttpResponse r;
            curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &r.status);
            // Copied now because `msg` is no longer valid once finish() removes the handle from
            // the multi handle.
            const CURLcode code = msg->data.result;
            const std::string where = printable(t.url, 200);
            // Tested before the result code, which in this case is only the write error that
            // writeBody caused.
            if (t.tooLarge) {
                r.error = "The answer from " + where + " is larger than " + std::to_string(t.maxBytes) + " bytes.";
            } else if (code != CURLE_OK) {
                r.error = "Download of " + where + " failed: " + (t.errbuf[0] ? t.errbuf : curl_easy_strerror(code));
            } else if (r.status < 200 || r.status > 299) {
                r.error = "Download of " + where + " failed with status " + std::to_string(r.status) + ".";
                r.body = std::move(t.body);
            } else {
                r.ok = true;
                r.body = std::move(t.body);
            }
            finish(id, std::move(r));
        }
    }
#endif
    // Each answer runs inside the engine's exception boundary: one failing answer is logged and
    // the others are still delivered. An answer may start or cancel requests: new answers wait
    // for the next poll, cancelled ones are never delivered.
    const uint64_t limit = nextSeq_;
    while (!finished_.empty() && finished_.front().seq < limit) {
        // Taken out of the queue before the call, because the callback may itself change finished_
        // through send() or cancel().
        Finished f = std::move(finished_.front());
        finished_.erase(finished_.begin());
        if (f.done) Engine::guardedCall("HTTP answer", [&] { f.done(f.response); });
    }
}

// Counts requests under way as well as answers not yet delivered; inside a callback, its own
// request is no longer counted.
size_t Http::pending() const { return running_.size() + finished_.size(); }

// The address is checked before `opener` is tried, so a given opener also sees only http and https
// addresses; its result is passed on and the platform's own way is skipped. Otherwise true means
// that the opening was started, not that a page has appeared.
bool openUrl(const std::string& url, const UrlOpener& opener) {
    if (!isWebAddress(url)) {
        log::error("Not opening \"" + printable(url, 200) + "\": only http and https addresses are opened.");
        return false;
    }
    if (opener) return opener(url);
#ifdef __EMSCRIPTEN__
    // In the browser the address opens in a new tab.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
#else
    pid_t pid = 0;
    std::string program = "xdg-open";
    // The address is one argument of its own and no shell is involved, so characters such as & or
    // ; in it have no special meaning.
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    // posix_spawnp returns the error number itself, so any value but 0 means that the helper did
    // not start.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log::error("Could not start the browser for " + printable(url, 200) + ".");
        return false;
    }
    // Reap the helper when it ends, without blocking the frame.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
#endif
}

}  // namespace eng
