/*
 * Drives coroutine sequences and delayed or repeating calls from the frame loop. A started
 * sequence becomes a record holding a stack of coroutine frames; it runs at once to its first
 * wait, and resumeDue or resumeEndOfFrame drives it on when that wait ends. The wait objects at
 * the bottom find the scheduler through g_current and write their wait into the record on top of
 * driving_, so both must be set around a resume. Stopping marks records and calls dead, and
 * collect erases them once no sequence is being driven.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

namespace {
Scheduler* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-7;  // keeps decimal waits exact in whole frames
}  // namespace

Scheduler* Scheduler::current() { return g_current; }

Scheduler::~Scheduler() { stopAll(); }

// Takes the frame out of seq, so from here the scheduler must destroy it. The first part of the
// sequence runs before this returns, and a sequence that ends without waiting gives back a handle
// that already reads as not running.
SequenceHandle Scheduler::start(Behaviour& host, Sequence seq) {
    if (!seq) return {};
    auto h = seq.release();
    if (host.removalPending() || !host.object().activeInHierarchy()) {
        // A sequence cannot start on an object that is inactive or going away.
        h.destroy();
        return {};
    }
    auto rec = std::make_unique<Record>();
    rec->stack.push_back(h);
    rec->host = &host;
    rec->owner = h.promise().owner;
    rec->alive = std::make_shared<bool>(true);
    Record& r = *rec;
    records_.push_back(std::move(rec));
    // The handle shares the flag, not the record, so it stays valid after collect has erased the
    // record.
    SequenceHandle handle(r.alive);
    drive(r);
    return handle;
}

// Resumes the innermost frame until the record waits, ends or is killed. A finished frame is
// popped and its outer one continues in the same pass. The old g_current is put back at the end
// because a running sequence may start another, which nests this call.
void Scheduler::drive(Record& r) {
    if (r.dead) return;
    Scheduler* prev = g_current;
    g_current = this;
    driving_.push_back(&r);
    r.running = true;
    while (!r.stack.empty() && !r.dead) {
        auto h = r.stack.back();
        r.wait = Wait::None;
        h.resume();
        // The resumed code may have stopped its own record. kill left the frames alone then, and
        // the call at the end destroys them.
        if (r.dead) break;
        if (h.done()) {
            // The exception lives in the promise, so it is copied out before destroy frees the
            // frame.
            auto err = h.promise().error;
            r.stack.pop_back();
            h.destroy();
            if (err) {
                try {
                    std::rethrow_exception(err);
                } catch (const std::exception& e) {
                    Engine::reportFailure(r.owner ? r.owner : r.host, "sequence", e.what());
                } catch (...) {
                    Engine::reportFailure(r.owner ? r.owner : r.host, "sequence", "unknown failure");
                }
                // A failure in a nested sequence is not passed to the outer one; the whole record
                // ends and the outer frames are destroyed unresumed.
                r.dead = true;
                break;
            }
            continue;  // the outer sequence resumes at once
        }
        if (r.stack.back() != h) continue;  // a nested sequence was pushed: run it now
        break;                               // waiting
    }
    r.running = false;
    driving_.pop_back();
    g_current = prev;
    if (r.stack.empty() || r.dead) kill(r);
}

// May be called twice for one record: first while it runs, which just marks it, then from drive,
// which frees the frames. They go innermost first, since an outer frame may hold what an inner one
// uses.
void Scheduler::kill(Record& r) {
    r.dead = true;
    if (r.alive) *r.alive = false;
    if (r.running) return;  // frames are destroyed once the record stops running
    while (!r.stack.empty()) {
        auto h = r.stack.back();
        r.stack.pop_back();
        h.destroy();
    }
}

void Scheduler::collect() {
    // drive holds a reference to its record and resumeDue walks by index, so nothing is erased
    // while a sequence runs.
    if (!driving_.empty()) return;
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [](const std::unique_ptr<Record>& r) { return r->dead && !r->running; }),
                   records_.end());
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const std::unique_ptr<Call>& c) { return c->dead; }),
                 calls_.end());
}

void Scheduler::stop(const SequenceHandle& h) {
    // Also turns away an empty handle, whose null token must not be compared.
    if (!h.running()) return;
    for (auto& r : records_)
        if (r->alive == h.token()) kill(*r);
}

void Scheduler::stopHostedBy(Behaviour* b) {
    for (auto& r : records_)
        if (!r->dead && r->host == b) kill(*r);
}

// Wider than stopHostedBy: also ends sequences whose coroutine is a method of b but which another
// behaviour hosts, and cancels b's calls.
void Scheduler::stopFor(Behaviour* b) {
    for (auto& r : records_)
        if (!r->dead && (r->host == b || r->owner == b)) kill(*r);
    cancelCalls(b, nullptr);
}

void Scheduler::stopAll() {
    for (auto& r : records_) kill(*r);
    for (auto& c : calls_) c->dead = true;
    collect();
}

void Scheduler::setWaitSeconds(double seconds, bool real) {
    if (driving_.empty()) return;
    Record& r = *driving_.back();
    r.wait = real ? Wait::RealSeconds : Wait::Seconds;
    // The starting frame is kept so that resumeDue can refuse to end the wait in the same frame,
    // even for zero or negative seconds.
    r.frame = engine_.time().frameCount();
    double now = real ? engine_.time().realTimeExact() : engine_.time().frameTimeExact();
    r.wake = now + seconds;
}
void Scheduler::setWaitNextFrame() {
    if (driving_.empty()) return;
    Record& r = *driving_.back();
    r.wait = Wait::NextFrame;
    r.frame = engine_.time().frameCount();
}
void Scheduler::setWaitEndOfFrame() {
    if (driving_.empty()) return;
    Record& r = *driving_.back();
    r.wait = Wait::EndOfFrame;
    r.frame = engine_.time().frameCount();
}
// Takes ownership of h. drive notices the new top of the stack and runs it at once.
void Scheduler::pushNested(Sequence::Handle h) {
    if (driving_.empty()) {
        h.destroy();
        return;
    }
    driving_.back()->stack.push_back(h);
}

void Scheduler::resumeDue() {
    uint64_t frame = engine_.time().frameCount();
    double now = engine_.time().frameTimeExact();
    double realNow = engine_.time().realTimeExact();
    // Only records that exist now; sequences started while resuming wait for their own turn.
    size_t count = records_.size();
    for (size_t i = 0; i < count; ++i) {
        Record* r = records_[i].get();
        if (r->dead || r->running || r->frame >= frame) continue;
        bool due = false;
        switch (r->wait) {
            case Wait::NextFrame: due = true; break;
            // With a wait of 0.5 begun at 2.0, wake is 2.5, and a frame at 2.49999995 counts as
            // due instead of costing one more frame.
            case Wait::Seconds: due = now + kTimeEpsilon >= r->wake; break;
            case Wait::RealSeconds: due = realNow + kTimeEpsilon >= r->wake; break;
            default: break;
        }
        if (due) drive(*r);
    }
    collect();
}

// Unlike resumeDue, this accepts a wait begun earlier in the same frame. The count taken up front
// leaves out sequences started during the loop.
void Scheduler::resumeEndOfFrame() {
    uint64_t frame = engine_.time().frameCount();
    size_t count = records_.size();
    for (size_t i = 0; i < count; ++i) {
        Record* r = records_[i].get();
        // A wait begun during this step itself ends at the next frame's end.
        if (r->dead || r->running || r->wait != Wait::EndOfFrame) continue;
        if (r->frame > frame) continue;
        drive(*r);
    }
    collect();
}

void Scheduler::addCall(Behaviour& owner, std::function<void()> fn, double delay, double period, std::string name) {
    auto c = std::make_unique<Call>();
    c->owner = &owner;
    c->fn = std::move(fn);
    c->next = engine_.time().frameTimeExact() + std::max(0.0, delay);
    c->period = period;
    c->name = std::move(name);
    c->addedFrame = engine_.time().frameCount();
    calls_.push_back(std::move(c));
}

// A null name cancels all calls of the owner. Entries are just marked, because runDueCalls may be
// walking the list.
void Scheduler::cancelCalls(Behaviour* owner, const std::string* name) {
    for (auto& c : calls_)
        if (c->owner == owner && (!name || c->name == *name)) c->dead = true;
}

bool Scheduler::hasCall(const Behaviour* owner, const std::string& name) const {
    for (auto& c : calls_)
        if (!c->dead && c->owner == owner && c->name == name) return true;
    return false;
}

void Scheduler::runDueCalls() {
    uint64_t frame = engine_.time().frameCount();
    double now = engine_.time().frameTimeExact();
    size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
        Call* c = calls_[i].get();
        if (c->dead || c->lastFrame == frame || now + kTimeEpsilon < c->next) continue;
        c->lastFrame = frame;
        if (c->period < 0) {
            // Marked before it runs, so hasCall no longer reports it and the function may schedule
            // itself again.
            c->dead = true;
        } else {
            // Counts from the due time, not from now, so late frames do not shift the rhythm: due
            // at 1.0 with period 0.1 and run at 1.05, it is next due at 1.1. lastFrame limits it
            // to one run a frame, also for a period of zero.
            c->next += c->period > 0 ? c->period : 1e-9;
        }
        Behaviour* owner = c->owner;
        auto fn = c->fn;  // the call may cancel itself
        engine_.guarded(owner, "call", fn);
    }
    collect();
}

size_t Scheduler::runningCount() const {
    size_t n = 0;
    for (auto& r : records_)
        if (!r->dead) ++n;
    return n;
}

// ---- wait objects

bool Sequence::await_suspend(std::coroutine_handle<>) {
    Scheduler* s = Scheduler::current();
    if (!s) {
        log::error("A sequence was awaited outside the frame loop; it does not run.");
        // Returning false resumes the awaiting coroutine at once instead of leaving it suspended.
        return false;
    }
    // release keeps the awaited Sequence's destructor from destroying a frame that the record now
    // owns.
    s->pushNested(release());
    return true;
}

void WaitSeconds::await_suspend(std::coroutine_handle<>) const {
    if (Scheduler* s = Scheduler::current()) s->setWaitSeconds(seconds, false);
}
void WaitRealSeconds::await_suspend(std::coroutine_handle<>) const {
    if (Scheduler* s = Scheduler::current()) s->setWaitSeconds(seconds, true);
}
void NextFrame::await_suspend(std::coroutine_handle<>) const {
    if (Scheduler* s = Scheduler::current()) s->setWaitNextFrame();
}
void EndOfFrame::await_suspend(std::coroutine_handle<>) const {
    if (Scheduler* s = Scheduler::current()) s->setWaitEndOfFrame();
}

}  // namespace eng
