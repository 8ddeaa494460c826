// A cpp-httplib server on the loopback address for tests of the game's outside services: it
// listens on a free port of 127.0.0.1 (never any other address), answers each path with a
// scripted status, body and delay, and records every request it got. Header-only; programs
// that include it link cpp-httplib (tests/CMakeLists.txt).
#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LocalServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        int delayMs = 0;
        std::string contentType = "text/plain";
    };
    struct Request {
        std::string method, path, body;
        std::map<std::string, std::string> headers;
    };
    // Called with each request before it is answered; may change the answer.
    using Hook = std::function<void(const Request&, Answer&)>;

    LocalServer() {
        auto handle = [this](const httplib::Request& req, httplib::Response& res) {
            Request r{req.method, req.path, req.body, {}};
            for (const auto& [k, v] : req.headers) r.headers[k] = v;
            Answer a;
            Hook hook;
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(r);
                auto it = answers_.find(req.path);
                a = it != answers_.end() ? it->second : Answer{404, "not here", 0, "text/plain"};
                hook = hook_;
            }
            if (hook) hook(r, a);
            if (a.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
            res.status = a.status;
            res.set_content(a.body, a.contentType);
        };
        server_.Get(".*", handle);
        server_.Post(".*", handle);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() { stop(); }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Stops listening; later requests find nothing there.
    void stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }

    void answer(const std::string& path, Answer a) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(a);
    }
    void answer(const std::string& path, std::string body, int status = 200) { answer(path, Answer{status, std::move(body)}); }
    void setHook(Hook h) {
        std::lock_guard lock(mutex_);
        hook_ = std::move(h);
    }
    std::vector<Request> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& r : requests()) out.push_back(r.path);
        return out;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<Request> requests_;
    Hook hook_;
};

// Runs frames of `step` until `done` holds, sleeping a little between frames so loopback answers
// can arrive; false after `ms` milliseconds of real time.
template <class Step, class Pred>
bool pumpUntil(Step step, Pred done, int ms = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace testing_support
