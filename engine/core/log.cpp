/*
 * Sends each log line to stderr, if echo is on, and then to the registered hooks. The hooks, the
 * echo switch and the re-entry flag sit in one shared state that all the logging functions reach.
 * A separate helper makes text fit for a log line.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <map>

namespace eng {

const char* logKindName(LogKind kind) {
    switch (kind) {
        case LogKind::Log: return "Log";
        case LogKind::Warning: return "Warning";
        case LogKind::Error: return "Error";
        case LogKind::Assert: return "Assert";
        case LogKind::Exception: return "Exception";
    }
    return "Log";
}

namespace log {
namespace {
struct State {
    std::map<int, Hook> hooks;
    int nextId = 1;
    bool inHook = false;
    bool echo = true;
};
// Built on first use, so logging works even from another file's static initialiser.
State& state() {
    static State s;
    return s;
}
}  // namespace

void write(LogKind kind, std::string_view message) {
    State& s = state();
    if (s.echo) {
        std::fprintf(stderr, "[%s] %.*s\n", logKindName(kind), static_cast<int>(message.size()), message.data());
    }
    if (s.inHook) return;
    s.inHook = true;
    std::string text(message);
    // Copy so a hook may remove itself while being called.
    auto hooks = s.hooks;
    // Runs in id order, which is the order of registration. A hook removed during this pass still
    // gets the current line.
    for (auto& [id, hook] : hooks) {
        // A throwing hook must not stop the others or skip the reset of inHook, which would
        // silence every hook from then on.
        try {
            hook(kind, text);
        } catch (...) {
        }
    }
    s.inHook = false;
}

void info(std::string_view m) { write(LogKind::Log, m); }
void warning(std::string_view m) { write(LogKind::Warning, m); }
void error(std::string_view m) { write(LogKind::Error, m); }
void exception(std::string_view m) { write(LogKind::Exception, m); }

int addHook(Hook hook) {
    State& s = state();
    int id = s.nextId++;
    s.hooks.emplace(id, std::move(hook));
    return id;
}
void removeHook(int id) { state().hooks.erase(id); }
void setEcho(bool on) { state().echo = on; }

}  // namespace log

std::string printable(std::string_view text, size_t maxChars) {
    std::string out;
    for (char c : text) {
        // The cap is tested on the output before each character, so an escape may overshoot it:
        // "ab\ncd" with a cap of 3 gives ab\x0a and then the dots.
        if (out.size() >= maxChars) {
            out += "...";
            break;
        }
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace eng
