#include <gtest/gtest.h>

#include "tests/core/recorder.h"
#include "tests/support/harness.h"

using namespace core_test;

namespace {

std::vector<std::string> without(const Journal& j, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& s : j)
        if (s.rfind(prefix, 0) != 0) out.push_back(s);
    return out;
}

// Notes its sequence resumptions in the journal.
class Waiter : public eng::Behaviour {
public:
    Journal* journal = nullptr;
    eng::Sequence EndOfFrameLoop() {
        for (;;) {
            co_await eng::EndOfFrame{};
            journal->push_back("end-of-frame");
        }
    }
    eng::Sequence NextFrameLoop() {
        for (;;) {
            co_await eng::NextFrame{};
            journal->push_back("sequence");
        }
    }
};

}  // namespace

TEST(FrameOrder, TwoFramesWithPhysicsStepsFollowTheDocumentedOrder) {
    // 1/30 s frames with 0.02 s steps: one step in the first frame, two in the second.
    Journal j;
    eng::Engine e(testing_support::testConfig(1.0 / 30.0));
    e.addModule<SlotRecorder>(j);
    auto& r = addRecorder(e, j, "a");
    auto& w = r.object().addComponent<Waiter>();
    w.journal = &j;
    w.startSequence(w.NextFrameLoop());
    w.startSequence(w.EndOfFrameLoop());
    r.invokeRepeating([&] { j.push_back("call"); }, 0.0f, 0.0f);
    j.clear();

    e.runFrame();
    e.runFrame();

    std::vector<std::string> expected = {
        // frame 1: the start comes before the first step
        "input", "a.start", "a.step", "world-step", "ui", "a.frame", "sequence", "call", "a.after", "draw",
        "end-of-frame",
        // frame 2: two steps
        "input", "a.step", "world-step", "a.step", "world-step", "ui", "a.frame", "sequence", "call", "a.after",
        "draw", "end-of-frame"};
    EXPECT_EQ(j, expected);
}

TEST(FrameOrder, StartRunsBeforeTheFirstFrameAndAfterFrameEvenWithoutSteps) {
    // 1/100 s frames: the first frame owes no physics step yet.
    Journal j;
    eng::Engine e(testing_support::testConfig(1.0 / 100.0));
    addRecorder(e, j, "a");
    j.clear();
    e.runFrame();
    EXPECT_EQ(j, (Journal{"a.start", "a.frame", "a.after"}));
}

TEST(FrameOrder, CreationCallbacksRunAtOnceAndStartOnlyOnce) {
    Journal j;
    eng::Engine e(testing_support::testConfig());
    eng::Object& o = e.createObject("o");
    o.setActive(false);
    auto& r = o.addComponent<Recorder>();
    r.journal = &j;
    EXPECT_TRUE(j.empty()) << "an inactive object's behaviours are created at first activation";
    o.setActive(true);
    EXPECT_EQ(j, (Journal{"r.create", "r.enable"}));
    e.runFrame();
    o.setActive(false);
    o.setActive(true);
    e.runFrame();
    EXPECT_EQ(without(j, "r.step"),
              (Journal{"r.create", "r.enable", "r.start", "r.frame", "r.after", "r.disable", "r.enable", "r.frame",
                       "r.after"}));
}

TEST(FrameOrder, ObjectMadeDuringFrameUpdatesStartsBeforeItsFirstAfterFrame) {
    Journal j;
    eng::Engine e(testing_support::testConfig(1.0 / 100.0));
    struct Spawner : eng::Behaviour {
        Journal* j;
        bool done = false;
        void onFrame() override {
            if (done) return;
            done = true;
            auto& r = engine().createObject("late").addComponent<Recorder>();
            r.journal = j;
            r.label = "late";
        }
    };
    e.createObject("s").addComponent<Spawner>().j = &j;
    e.runFrame();
    EXPECT_EQ(j, (Journal{"late.start", "late.after"}));
}

TEST(FrameOrder, RemovedObjectIsFoundUntilTheEndOfItsFrame) {
    Journal j;
    eng::Engine e(testing_support::testConfig());
    auto& victim = addRecorder(e, j, "victim");
    struct Remover : eng::Behaviour {
        bool stillFound = false;
        void onFrame() override {
            if (eng::Object* v = engine().find("victim")) {
                engine().destroy(*v);
                stillFound = engine().find("victim") != nullptr;
            }
        }
    };
    auto& rem = e.createObject("remover").addComponent<Remover>();
    eng::Ref<eng::Object> handle = &victim.object();
    e.runFrame();
    EXPECT_TRUE(rem.stillFound);
    EXPECT_FALSE(handle);
    EXPECT_EQ(e.find("victim"), nullptr);
    // Removal runs the disable and destroy callbacks once.
    EXPECT_EQ(std::count(j.begin(), j.end(), "victim.destroy"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "victim.disable"), 1);
}

TEST(FrameOrder, ThrowingBehaviourLogsOneErrorAndTheNextFrameRuns) {
    Journal j;
    testing_support::LogCapture log;
    eng::Engine e(testing_support::testConfig());
    struct Thrower : eng::Behaviour {
        int frames = 0;
        void onFrame() override {
            ++frames;
            if (frames == 1) throw std::runtime_error("boom");
        }
    };
    auto& t = e.createObject("Bad Object").addComponent<Thrower>();
    addRecorder(e, j, "next");
    e.runFrame();
    e.runFrame();
    EXPECT_EQ(t.frames, 2);
    ASSERT_EQ(log.count(eng::LogKind::Exception), 1u);
    EXPECT_TRUE(log.contains("\"Bad Object\""));
    EXPECT_TRUE(log.contains("boom"));
    EXPECT_EQ(std::count(j.begin(), j.end(), "next.frame"), 2) << "the failure ends only that callback";
}

TEST(FrameOrder, QuitReachesActiveBehaviours) {
    Journal j;
    eng::Engine e(testing_support::testConfig());
    addRecorder(e, j, "a");
    auto& b = addRecorder(e, j, "b");
    b.object().setActive(false);
    e.notifyQuit();
    e.notifyQuit();
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.quit"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "b.quit"), 0);
}
