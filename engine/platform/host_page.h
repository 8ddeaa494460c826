// The web page that hosts the web edition. The game calls functions of the page by name; the
// page sends messages (an object name, a message name and one text) that arrive between frames,
// at the start of a frame. The stand-in here is a script of the page's side: it records every
// call and plays its messages in order, so the web road runs and is tested without a browser.
//
// Script (--page-script FILE), one step a line; blank lines and lines starting "#" are skipped:
//   after NAME               wait until the game has called the page function NAME
//   wait N                   wait N frames (0..1000000)
//   send OBJECT MESSAGE TEXT deliver MESSAGE with TEXT (the rest of the line, may be empty) to OBJECT
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct PageMessage {
    std::string object;
    std::string name;
    std::string text;
};

class HostPage {
public:
    using Receiver = std::function<void(const PageMessage&)>;
    virtual ~HostPage() = default;
    // Calls a function of the page (no arguments).
    virtual void callFunction(const std::string& name) = 0;
    // Where the page's messages go. Messages sent while nobody receives them wait.
    void setReceiver(Receiver r) { receiver_ = std::move(r); }
    bool hasReceiver() const { return static_cast<bool>(receiver_); }
    // Called at the start of every frame on the main thread.
    virtual void poll() {}

protected:
    // False when no receiver is set (the message is not delivered).
    bool deliver(const PageMessage& m);

private:
    Receiver receiver_;
};

class ScriptedHostPage : public HostPage {
public:
    struct Step {
        enum class Kind { After, Wait, Send } kind = Kind::Wait;
        std::string function;  // After
        int64_t frames = 0;    // Wait
        PageMessage message;   // Send
    };

    // Reads a script file (a regular file of at most 1 MiB); nullopt with a message in `error`
    // naming the file and line.
    static std::optional<ScriptedHostPage> load(const std::string& path, std::string& error);
    static std::optional<ScriptedHostPage> parse(const std::string& text, const std::string& origin, std::string& error);

    void push(Step s) { steps_.push_back(std::move(s)); }
    void after(const std::string& function) { push({Step::Kind::After, function, 0, {}}); }
    void wait(int64_t frames) { push({Step::Kind::Wait, {}, frames, {}}); }
    void send(const std::string& object, const std::string& name, const std::string& text) {
        push({Step::Kind::Send, {}, 0, {object, name, text}});
    }

    void callFunction(const std::string& name) override;
    void poll() override;

    const std::vector<std::string>& calls() const { return calls_; }
    size_t stepsLeft() const { return steps_.size(); }

private:
    std::deque<Step> steps_;
    std::vector<std::string> calls_;
    int64_t waited_ = 0;
};

#ifdef __EMSCRIPTEN__
// The real page around the game in the browser. A call runs the page's global function of that
// name ("plimsa.start" is the function `start` of the page's object `plimsa`); a name the page
// does not define is a warning in the log. The page sends its messages through
// Module.sendMessage(object, message, text); they wait for the start of the next frame.
class BrowserHostPage : public HostPage {
public:
    BrowserHostPage();
    ~BrowserHostPage() override;
    void callFunction(const std::string& name) override;
    void poll() override;
    // Called by the page (through engHostPageMessage) for its live page.
    void queue(PageMessage m) { waiting_.push_back(std::move(m)); }

private:
    std::deque<PageMessage> waiting_;
};
#endif

}  // namespace eng
