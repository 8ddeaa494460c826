// Runs timed sequences and delayed or repeating calls for the frame loop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace eng {

class Engine;
class Behaviour;

class Scheduler {
public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    ~Scheduler();

    SequenceHandle start(Behaviour& host, Sequence seq);
    void stop(const SequenceHandle& h);
    // Ends every sequence hosted on `b` or running code of `b`, and b's calls.
    void stopFor(Behaviour* b);
    void stopHostedBy(Behaviour* b);
    void stopAll();

    // Step 7 of the frame: frame waits and timed waits that are due, then calls that are due.
    void resumeDue();
    void runDueCalls();
    // Step 11: end-of-frame waits.
    void resumeEndOfFrame();

    void addCall(Behaviour& owner, std::function<void()> fn, double delay, double period, std::string name);
    void cancelCalls(Behaviour* owner, const std::string* name);
    bool hasCall(const Behaviour* owner, const std::string& name) const;

    size_t runningCount() const;

    // Used by the wait objects while a sequence is being resumed.
    static Scheduler* current();
    void setWaitSeconds(double seconds, bool real);
    void setWaitNextFrame();
    void setWaitEndOfFrame();
    void pushNested(Sequence::Handle h);

private:
    enum class Wait { None, Seconds, RealSeconds, NextFrame, EndOfFrame };
    struct Record {
        std::vector<Sequence::Handle> stack;  // outermost first
        Behaviour* host = nullptr;
        Behaviour* owner = nullptr;
        Wait wait = Wait::None;
        double wake = 0.0;
        uint64_t frame = 0;  // frame in which the current wait began
        bool running = false;
        bool dead = false;
        std::shared_ptr<bool> alive;
    };
    struct Call {
        Behaviour* owner;
        std::function<void()> fn;
        double next;
        double period;  // < 0: once
        std::string name;
        uint64_t addedFrame;
        uint64_t lastFrame = 0;
        bool dead = false;
    };
    void drive(Record& r);
    void kill(Record& r);
    void collect();

    Engine& engine_;
    std::vector<std::unique_ptr<Record>> records_;
    std::vector<std::unique_ptr<Call>> calls_;
    std::vector<Record*> driving_;
};

}  // namespace eng
