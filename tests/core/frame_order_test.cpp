/*
 * Checks the order in which the engine calls behaviour hooks within a frame, and what happens to
 * objects that are made, switched off, removed or that throw along the way. Behaviours append
 * short entries such as "a.frame" to a shared journal, and the tests run single frames and compare
 * the journal with a list or count entries in it. The chosen frame length decides how many 0.02 s
 * physics steps a frame contains. A journal is declared before its engine, because recorders can
 * still write to it while the engine is ending.
 */
#include <gtest/gtest.h>

#include "tests/core/recorder.h"
#include "tests/support/harness.h"

using namespace core_test;

namespace {

// Drops the entries that begin with the prefix and keeps the rest in order. rfind with position 0
// can match only at the very start, so a prefix found later in an entry does not count.
std::vector<std::string> without(const Journal& j, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& s : j)
        if (s.rfind(prefix, 0) != 0) out.push_back(s);
    return out;
}

// Notes its sequence resumptions in the journal.
class Waiter : public eng::Behaviour {
public:
    // Borrowed, and used when a sequence resumes, so it must be set before the first frame runs.
    Journal* journal = nullptr;
    // Waits before it writes, so starting the sequence adds no entry. The loop has no end of its
    // own and relies on the engine to drop it.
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
    // The first frame brings 0.0333 s: one step, with 0.0133 s carried over. The second starts
    // from 0.0467 s, which makes two steps and leaves 0.0067 s.
    eng::Engine e(testing_support::testConfig(1.0 / 30.0));
    e.addModule<SlotRecorder>(j);
    auto& r = addRecorder(e, j, "a");
    auto& w = r.object().addComponent<Waiter>();
    w.journal = &j;
    w.startSequence(w.NextFrameLoop());
    w.startSequence(w.EndOfFrameLoop());
    // With no delay and no interval the call is due once in each frame, not over and over within
    // one.
    r.invokeRepeating([&] { j.push_back("call"); }, 0.0f, 0.0f);
    // Adding the recorder already wrote its creation entries, which are not part of the frame
    // order.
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
    // Switching the object off and on again adds disable and enable, but no second create or
    // start. Step entries are filtered out, since they depend on the frame length and not on this
    // rule.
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
            // Set after addComponent, when the creation callbacks of this active object have
            // already run. That is why the expected list has no create or enable entry.
            r.journal = j;
            r.label = "late";
        }
    };
    e.createObject("s").addComponent<Spawner>().j = &j;
    e.runFrame();
    // There is no "late.frame": the object came during the frame updates and misses that round,
    // but it is started in time for the after-frame round.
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
                // Asked right after destroy, in the same callback: the removal is only noted here
                // and carried out at the end of the frame.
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
            // Counted before the throw, so the second frame passes the test. A final count of 2
            // shows that the behaviour is still called after its failure.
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
    // The second notice must change nothing, so "a" has one quit entry and the inactive "b" has
    // none.
    e.notifyQuit();
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.quit"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "b.quit"), 0);
}

namespace {

// Hooks inherited from a base class, overridden in private, or not overridden at all.
class FrameOnly : public eng::Behaviour {
public:
    Journal* journal = nullptr;
    std::string label;
    void onFrame() override { journal->push_back(label + ".frame"); }
};
// Has no override of its own, so its frame hook must be recognised through the base class.
class FromBase : public FrameOnly {};
class PrivateStep : public eng::Behaviour {
public:
    Journal* journal = nullptr;

private:
    // Private, so code outside the class cannot name it, yet the engine still reaches it through
    // the virtual call.
    void onStep() override { journal->push_back("private.step"); }
};
class NoHooks : public eng::Behaviour {};

// Adds a frame-only behaviour in its frame update: the new one waits for the next frame.
class Spawner : public eng::Behaviour {
public:
    Journal* journal = nullptr;
    bool done = false;
    void onFrame() override {
        // Written before the check of done, so the spawner leaves an entry in each frame though it
        // spawns once.
        journal->push_back("spawner.frame");
        if (done) return;
        done = true;
        auto& f = engine().createObject("Late").addComponent<FrameOnly>();
        f.journal = journal;
        f.label = "late";
    }
};

}  // namespace

TEST(FrameOrder, EachHookReachesTheBehavioursThatHaveItInCreationOrder) {
    // The hook set is worked out from the type at compile time, so a mistake here stops the build
    // and not just the test.
    static_assert(eng::Behaviour::hooksOf<FrameOnly>() == eng::kHookFrame);
    static_assert(eng::Behaviour::hooksOf<FromBase>() == eng::kHookFrame);
    static_assert(eng::Behaviour::hooksOf<NoHooks>() == 0u);
    // A hook the engine cannot see is counted as there.
    static_assert(eng::Behaviour::hooksOf<PrivateStep>() & eng::kHookStep);

    // A frame as long as one physics step, so each frame below contains exactly one step.
    eng::Engine e(testing_support::testConfig(0.02));
    Journal j;
    auto& a = e.createObject("A").addComponent<FrameOnly>();
    a.journal = &j;
    a.label = "a";
    e.createObject("Quiet").addComponent<NoHooks>();
    e.createObject("P").addComponent<PrivateStep>().journal = &j;
    auto& spawner = e.createObject("S").addComponent<Spawner>();
    spawner.journal = &j;
    auto& b = e.createObject("B").addComponent<FromBase>();
    b.journal = &j;
    b.label = "b";
    eng::Object& parent = e.createObject("Parent");
    // A child of Parent, so switching the parent off must silence it without touching the
    // behaviour itself.
    auto& c = e.createObject("C", &parent).addComponent<FrameOnly>();
    c.journal = &j;
    c.label = "c";

    e.runFrame(0.02);
    // The step comes before the frame updates, which run in creation order. The object spawned in
    // this frame is not called yet.
    EXPECT_EQ(j, (Journal{"private.step", "a.frame", "spawner.frame", "b.frame", "c.frame"}));
    j.clear();
    // A deactivated parent, a disabled behaviour and a removed one are skipped from the next call.
    parent.setActive(false);
    a.setEnabled(false);
    e.destroy(b.object());
    e.runFrame(0.02);
    EXPECT_EQ(j, (Journal{"private.step", "spawner.frame", "late.frame"}));
    j.clear();
    parent.setActive(true);
    a.setEnabled(true);
    e.runFrame(0.02);
    // "a" and "c" return to their old places. They come before "late", although they were switched
    // back on after it was made, so the order follows creation and not activation.
    EXPECT_EQ(j, (Journal{"private.step", "a.frame", "spawner.frame", "c.frame", "late.frame"}));
}
