/*
 * Runs coroutine sequences, delayed calls and the game clock for exact numbers of frames and
 * checks in which frame each thing happens. A sequence runs at once up to its first wait and is
 * then resumed by the engine as frames pass. Test behaviours count their steps or note frame
 * numbers, and the tests compare these with sums worked out from the frame time. A fresh engine in
 * each test starts the frame count at 0, which the expected numbers depend on.
 */
#include <gtest/gtest.h>

#include "engine/core/scheduler.h"
#include "tests/core/recorder.h"
#include "tests/support/harness.h"

namespace {

// Each method is one sequence shape used below. They write to members, so the tests can still read
// the results after the coroutine has ended.
class Host : public eng::Behaviour {
public:
    std::vector<uint64_t> resumedAt;  // frame numbers
    int steps = 0;
    eng::Sequence WaitOnce(float seconds) {
        co_await eng::WaitSeconds{seconds};
        resumedAt.push_back(engine().time().frameCount());
    }
    // Counts before it waits, so the first step happens inside startSequence itself.
    eng::Sequence Fade(int n, float step) {
        for (int i = 0; i < n; ++i) {
            ++steps;
            co_await eng::WaitSeconds{step};
        }
    }
    // Waits before it counts, so starting it adds nothing and each later frame adds one.
    eng::Sequence Forever() {
        for (;;) {
            co_await eng::NextFrame{};
            ++steps;
        }
    }
    eng::Sequence Inner() {
        co_await eng::NextFrame{};
        resumedAt.push_back(engine().time().frameCount());
    }
    eng::Sequence Outer() {
        co_await Inner();
        // The factor 100 tells the outer entry from the inner one when both are made in the same
        // frame.
        resumedAt.push_back(engine().time().frameCount() * 100);
    }
    eng::Sequence Throws() {
        // The wait comes first so that the exception is thrown while the engine is resuming the
        // sequence, not inside startSequence.
        co_await eng::NextFrame{};
        throw std::runtime_error("sequence failed");
    }
};

struct Fixture {
    explicit Fixture(double dt = 1.0 / 60.0) : e(testing_support::testConfig(dt)) {
        // The engine owns the behaviour; the pointer is good for as long as the engine keeps that
        // object.
        host = &e.createObject("host").addComponent<Host>();
    }
    eng::Engine e;
    Host* host;
};

}  // namespace

// The waiting time is rounded up to whole frames, with at least one: 0.04 s is 2.4 frames and ends
// after 3. A wait of exactly 1/60 s must end after 1 frame, so a rounding error must not push it
// to 2.
TEST(Sequence, TimedWaitsEndAtTheFirstLaterFrameThatReachesTheirTime) {
    struct Case {
        float wait;
        uint64_t framesLater;
    };
    // At 60 frames per second.
    for (Case c : {Case{0.04f, 3}, Case{0.0f, 1}, Case{-1.0f, 1}, Case{0.001f, 1}, Case{1.0f / 60.0f, 1},
                   Case{0.5f, 30}}) {
        Fixture f;
        f.e.runFrames(5);
        // Started inside a frame update, as game code does.
        struct Starter : eng::Behaviour {
            Host* host;
            float wait;
            bool done = false;
            void onFrame() override {
                // Started once only; without the flag each further frame would add another wait
                // and another entry.
                if (!done) host->startSequence(host->WaitOnce(wait));
                done = true;
            }
        };
        auto& s = f.e.createObject("starter").addComponent<Starter>();
        s.host = f.host;
        s.wait = c.wait;
        f.e.runFrame();  // frame 6: the wait begins
        EXPECT_TRUE(f.host->resumedAt.empty()) << "wait " << c.wait << " ended in the frame it began";
        // Forty frames cover the longest case of 30 and leave room to notice a second resumption.
        f.e.runFrames(40);
        ASSERT_EQ(f.host->resumedAt.size(), 1u) << c.wait;
        EXPECT_EQ(f.host->resumedAt[0], 6 + c.framesLater) << "wait " << c.wait;
    }
}

// At each of these rates a frame is longer than the wait, 10.1 ms against 10 ms at 99 fps. The
// next wait begins in the frame that ended the last one, so missed time is not made up: at 30 fps
// a frame could hold three waits but still gives one step.
TEST(Sequence, HundredthSecondStepsAdvanceOncePerFrameBelowHundredFps) {
    for (double fps : {30.0, 60.0, 99.0}) {
        Fixture f(1.0 / fps);
        f.host->startSequence(f.host->Fade(1000, 0.01f));
        EXPECT_EQ(f.host->steps, 1) << "runs at once up to its first wait";
        f.e.runFrames(20);
        // One step at the start and one for each of the 20 frames.
        EXPECT_EQ(f.host->steps, 21) << fps;
    }
}

TEST(Sequence, DeactivatingTheHostEndsItsSequencesButDisablingTheBehaviourDoesNot) {
    Fixture f;
    f.host->startSequence(f.host->Forever());
    f.e.runFrames(2);
    EXPECT_EQ(f.host->steps, 2);
    f.host->setEnabled(false);
    f.e.runFrames(2);
    EXPECT_EQ(f.host->steps, 4) << "disabled behaviour keeps its sequence";
    f.host->object().setActive(false);
    f.e.runFrames(2);
    f.host->object().setActive(true);
    // These frames run with the object active again, so a sequence that was merely paused would go
    // past 4.
    f.e.runFrames(2);
    EXPECT_EQ(f.host->steps, 4) << "deactivation ends it for good";
    EXPECT_EQ(f.e.scheduler().runningCount(), 0u);
}

TEST(Sequence, RunsOnAnotherHostAndEndsWithTheBehaviourWhoseCodeRuns) {
    Fixture f;
    auto& owner = f.e.createObject("owner").addComponent<Host>();
    auto& otherHost = f.e.createObject("other").addComponent<Host>();
    // The owner's method runs on another host: removing the host's object ends it...
    auto h1 = otherHost.startSequence(owner.Forever());
    f.e.runFrames(2);
    EXPECT_EQ(owner.steps, 2);
    EXPECT_TRUE(h1.running());
    f.e.destroy(otherHost.object());
    f.e.runFrames(2);
    // The owner is still alive here; its loop stopped because the object it was running on is
    // gone.
    EXPECT_EQ(owner.steps, 2);
    EXPECT_FALSE(h1.running());
    // ...and so does removing the owner behaviour.
    auto h2 = f.host->startSequence(owner.Forever());
    f.e.runFrame();
    // Removes the behaviour alone and not its object; the plain reference to it is not used again.
    f.e.destroy(owner);
    EXPECT_FALSE(h2.running()) << "ends at once, before the removal point";
    f.e.runFrames(2);
    EXPECT_EQ(f.e.scheduler().runningCount(), 0u);
}

TEST(Sequence, NestedSequenceResumesTheOuterOneInTheSameFrame) {
    Fixture f;
    f.host->startSequence(f.host->Outer());
    f.e.runFrames(3);
    // Both entries come from frame 1. If the outer sequence needed another frame to notice that
    // the inner one had ended, the second entry would be 200.
    EXPECT_EQ(f.host->resumedAt, (std::vector<uint64_t>{1, 100}));
}

TEST(Sequence, EndOfFrameResumesAfterDrawingAndBeforeTheSceneLoad) {
    core_test::Journal j;
    eng::Engine e(testing_support::testConfig());
    struct DrawNote : eng::Module {
        core_test::Journal& j;
        explicit DrawNote(core_test::Journal& jj) : j(jj) {}
        void draw() override { j.push_back("draw"); }
    };
    e.addModule<DrawNote>(j);
    e.registerScene("Next", [&](eng::Engine&) { j.push_back("load"); });
    struct Loader : eng::Behaviour {
        core_test::Journal* j;
        eng::Sequence Run() {
            co_await eng::NextFrame{};
            // Asked for before the end-of-frame wait, so the load is already pending when the
            // sequence resumes and the order between the two is really tested.
            engine().loadScene("Next");
            co_await eng::EndOfFrame{};
            j->push_back("end-of-frame");
        }
    };
    auto& l = e.createObject("loader").addComponent<Loader>();
    l.j = &j;
    l.startSequence(l.Run());
    e.runFrame();
    // All three entries come from the single frame above, so the requested load belongs to the
    // same frame and closes it.
    EXPECT_EQ(j, (core_test::Journal{"draw", "end-of-frame", "load"}));
}

TEST(Sequence, FailureLogsOnceNamingTheObjectAndEndsOnlyThatSequence) {
    testing_support::LogCapture log;
    Fixture f;
    f.host->startSequence(f.host->Throws());
    f.host->startSequence(f.host->Forever());
    f.e.runFrames(3);
    EXPECT_EQ(log.count(eng::LogKind::Exception), 1u);
    EXPECT_TRUE(log.contains("\"host\""));
    EXPECT_TRUE(log.contains("sequence failed"));
    // The healthy sequence on the same host steps in all three frames, before and after the other
    // one fails.
    EXPECT_EQ(f.host->steps, 3);
}

TEST(Sequence, SequencesDoNotStartOnInactiveObjects) {
    Fixture f;
    f.host->object().setActive(false);
    // A handle is returned even when the start is refused, so callers can ask it without a null
    // check.
    auto h = f.host->startSequence(f.host->Forever());
    EXPECT_FALSE(h.running());
}

TEST(Calls, DelayedAndRepeatingCallsRunOnGameTimeAtMostOncePerFrame) {
    Fixture f;  // 60 fps
    int once = 0, rep = 0, fast = 0;
    f.host->invoke([&] { ++once; }, 0.05f);
    f.host->invokeRepeating([&] { ++rep; }, 0.0f, 0.1f, "rep");
    f.host->invokeRepeating([&] { ++fast; }, 0.01f, 0.01f);
    f.e.runFrames(2);
    EXPECT_EQ(once, 0);
    // Three frames of 1/60 s reach 0.05 s exactly, so a call that is due at a frame's own time has
    // to run in that frame.
    f.e.runFrame();  // t = 0.05
    EXPECT_EQ(once, 1);
    f.e.runFrames(56);  // t = 59/60 s
    EXPECT_EQ(once, 1);
    EXPECT_EQ(rep, 10) << "at 0, 0.1, ... 0.9";
    // In 59 frames a period of 0.01 s falls due about 98 times, but the calls it missed are
    // dropped.
    EXPECT_EQ(fast, 59) << "a period below the frame time runs once per frame";
    EXPECT_TRUE(f.host->isInvoking("rep"));
    f.e.time().setTimeScale(0.0f);
    f.e.runFrames(30);
    EXPECT_EQ(rep, 10) << "game time stands still at time scale 0";
    // Cancelled by the name given when it was set up, while time still stands still. Left running,
    // it would have been called five more times in the 30 frames that follow.
    f.host->cancelInvoke("rep");
    f.e.time().setTimeScale(1.0f);
    f.e.runFrames(30);
    EXPECT_EQ(rep, 10);
    EXPECT_FALSE(f.host->isInvoking("rep"));
}

TEST(Time, ClocksAreExactInSteps) {
    eng::Engine e(testing_support::testConfig(1.0 / 60.0));
    struct Counter : eng::Behaviour {
        int steps = 0;
        float lastDelta = 0;
        void onStep() override {
            ++steps;
            // Inside a step the delta is the fixed step length of 0.02 s, not the frame length of
            // 1/60 s.
            lastDelta = time().deltaTime();
        }
    };
    auto& c = e.createObject("c").addComponent<Counter>();
    e.runFrames(90);  // 1.5 s
    // 90 frames make 1.5 s, and 1.5 / 0.02 is 75 steps. A small error piling up in the clock would
    // lose or add one.
    EXPECT_EQ(c.steps, 75);
    EXPECT_EQ(c.lastDelta, 0.02f);
    EXPECT_NEAR(e.time().time(), 1.5f, 1e-6f);
    EXPECT_EQ(e.time().frameCount(), 90u);
    e.time().setTimeScale(0.0f);
    e.runFrames(10);
    EXPECT_EQ(c.steps, 75) << "no steps while paused";
    // Real time goes on while game time is paused: 90 + 10 frames of 1/60 s.
    EXPECT_NEAR(e.time().realTime(), 100.0f / 60.0f, 1e-5f);
    e.time().setTimeScale(1.0f);
    e.runFrames(30);
    // The last 30 frames add 0.5 s, which is 25 steps on top of 75; the 10 paused frames add none.
    EXPECT_EQ(c.steps, 100) << "no burst of owed steps after a pause";
}
