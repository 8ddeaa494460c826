// Timed sequences as C++20 coroutines.
//
//   eng::Sequence Blink() { for (;;) { flip(); co_await eng::WaitSeconds{0.5f}; } }
//   startSequence(Blink());
//
// A Sequence does nothing until a behaviour starts it. It may wait for game seconds, real
// seconds, the next frame, the end of the frame, or another sequence (which then runs nested,
// on the same host, and the outer one resumes in the same frame the inner one ends).
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace eng {

class Behaviour;
class Scheduler;

class Sequence {
public:
    struct promise_type {
        Behaviour* owner = nullptr;  // the behaviour whose method this coroutine is, if any
        std::exception_ptr error;

        promise_type() = default;
        // Member coroutines of behaviours: the object comes first among the parameters.
        template <class B, class... A>
            requires std::is_base_of_v<Behaviour, std::remove_cvref_t<B>>
        explicit promise_type(B& self, A&&...) : owner(&self) {}

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (h_) h_.destroy();
    }
    explicit operator bool() const { return static_cast<bool>(h_); }
    Handle release() { return std::exchange(h_, {}); }

    // co_await on another sequence runs it nested.
    bool await_ready() const noexcept { return !h_; }
    bool await_suspend(std::coroutine_handle<> awaiting);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

// Reads whether a started sequence is still running; stopping is done through the host.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<bool> running) : running_(std::move(running)) {}
    bool running() const { return running_ && *running_; }
    const std::shared_ptr<bool>& token() const { return running_; }

private:
    std::shared_ptr<bool> running_;
};

// Waits. A timed wait ends at the first later frame at which that much time has passed, never
// in the frame it began; a wait of zero or less ends on the next frame.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

}  // namespace eng
