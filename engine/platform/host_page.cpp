/*
 * Carries calls and messages between the game and the page around it, with the page's side either
 * played from a text script or taken from a real browser page. A script is parsed into a queue of
 * steps, and poll() works through that queue until a step has to wait. In the browser, the page's
 * messages are queued and poll() hands them out in the order they came. On both roads a message
 * leaves its queue only after a receiver has taken it, so a receiver that is set late still gets
 * the earlier ones.
 */
#include "engine/platform/host_page.h"

#include <charconv>
#include <sstream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace eng {

bool HostPage::deliver(const PageMessage& m) {
    if (!receiver_) return false;
    receiver_(m);
    return true;
}

namespace {

// Splits at spaces only and drops exactly one space after the word: from "send Hub Say  hi" the
// third call leaves " hi", with its second space kept. A tab counts as part of a word, and an
// empty result means that nothing was left.
std::string_view nextWord(std::string_view& rest) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    size_t end = rest.find(' ');
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return word;
}

}  // namespace

std::optional<ScriptedHostPage> ScriptedHostPage::parse(const std::string& text, const std::string& origin,
                                                        std::string& error) {
    ScriptedHostPage page;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Captures `number` by reference, so the message names the line being read at the moment of
    // failure, counted from 1.
    auto fail = [&](const std::string& why) {
        error = origin + " line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The '\r' of a CRLF line end is already gone here; left in place, it would be refused as
        // a control character.
        for (unsigned char c : line)
            if (c < 0x20 && c != '\t') return fail("holds a control character");
        std::string_view rest = line;
        std::string_view word = nextWord(rest);
        if (word.empty() || word.front() == '#') continue;
        if (word == "after") {
            std::string_view name = nextWord(rest);
            if (name.empty() || !nextWord(rest).empty()) return fail("\"after\" needs one page function name");
            page.after(std::string(name));
        } else if (word == "wait") {
            std::string_view n = nextWord(rest);
            int64_t frames = -1;
            auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), frames);
            // from_chars stops at the first character it cannot use, so "12x" parses as 12 without
            // an error and only the end check refuses it. A missing number is reported through ec.
            if (ec != std::errc() || end != n.data() + n.size() || frames < 0 || frames > 1000000 || !nextWord(rest).empty())
                return fail("\"wait\" needs a number of frames from 0 to 1000000");
            page.wait(frames);
        } else if (word == "send") {
            std::string_view object = nextWord(rest);
            std::string_view name = nextWord(rest);
            if (object.empty() || name.empty()) return fail("\"send\" needs an object, a message and its text");
            page.send(std::string(object), std::string(name), std::string(rest));
        } else {
            return fail("unknown step \"" + printable(word, 40) + "\" (after, wait or send)");
        }
    }
    return page;
}

std::optional<ScriptedHostPage> ScriptedHostPage::load(const std::string& path, std::string& error) {
    auto read = files::readAllText(path, 1 << 20);
    if (!read.ok()) {
        error = "page script \"" + printable(path, 200) + "\": " + read.error.message;
        return std::nullopt;
    }
    return parse(read.text, "page script \"" + printable(path, 200) + "\"", error);
}

void ScriptedHostPage::callFunction(const std::string& name) {
    calls_.push_back(name);
    log::info("Host page function called: " + printable(name, 80));
}

void ScriptedHostPage::poll() {
    while (!steps_.empty()) {
        Step& s = steps_.front();
        if (s.kind == Step::Kind::After) {
            // Searches all calls recorded so far and uses none of them up: a call made before this
            // step came to the front counts, and one call satisfies two "after" steps with the
            // same name.
            bool called = false;
            for (const auto& c : calls_) called = called || c == s.function;
            if (!called) return;
        } else if (s.kind == Step::Kind::Wait) {
            // With "wait 2", two polls return after raising waited_ to 1 and 2; the third resets
            // it and goes on to the next step in the same frame. "wait 0" holds nothing up.
            if (waited_ < s.frames) {
                ++waited_;
                return;
            }
            waited_ = 0;
        } else if (!deliver(s.message)) {
            return;  // nobody listens yet: the message waits
        }
        steps_.pop_front();
    }
}

#ifdef __EMSCRIPTEN__

namespace {
BrowserHostPage*& livePage() {
    static BrowserHostPage* page = nullptr;
    return page;
}
}  // namespace

BrowserHostPage::BrowserHostPage() { livePage() = this; }

BrowserHostPage::~BrowserHostPage() {
    // A newer page may have registered itself since, and it must stay registered when an older one
    // is destroyed.
    if (livePage() == this) livePage() = nullptr;
}

void BrowserHostPage::callFunction(const std::string& name) {
    log::info("Host page function called: " + printable(name, 80));
    // Follows the dotted name from `window` and calls the function with its owner, so `this` is
    // right inside it. The zero timer makes it run after the current game code has returned to the
    // browser; the result tells only whether the function exists, not how its run went.
    const int found = EM_ASM_INT(
        {
            var path = UTF8ToString($0).split(".");
            var owner = window;
            for (var i = 0; i + 1 < path.length && owner; ++i) owner = owner[path[i]];
            var f = owner ? owner[path[path.length - 1]] : undefined;
            if (typeof f != "function") return 0;
            setTimeout(function() { f.call(owner); }, 0);
            return 1;
        },
        name.c_str());
    if (!found) log::warning("The page has no function \"" + printable(name, 80) + "\".");
}

void BrowserHostPage::poll() {
    while (!waiting_.empty()) {
        if (!deliver(waiting_.front())) return;  // nobody listens yet: the message waits
        waiting_.pop_front();
    }
}

// The page's messages: Module.sendMessage(object, message, text) in the page.
extern "C" EMSCRIPTEN_KEEPALIVE void engHostPageMessage(const char* object, const char* name, const char* text) {
    // A message sent while no page object is registered is dropped; a null pointer becomes an
    // empty string.
    if (BrowserHostPage* page = livePage()) page->queue({object ? object : "", name ? name : "", text ? text : ""});
}

#endif

}  // namespace eng
