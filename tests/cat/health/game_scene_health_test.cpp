// The test scene "Game" played with keys: into the spike, into the lava, and into the lava after
// the checkpoint.
#include <gtest/gtest.h>

#include <map>

#include "tests/cat/health/health_fixture.h"

namespace {

using namespace health_test;
using eng::InputFrame;
using eng::Key;

// Key presses and releases by frame number (frame 1 is the first frame after the load).
using Script = std::map<int, InputFrame>;

struct PlayRun {
    Level l;
    int frameNumber = 0;
    int loads = 0;
    PlayRun() {
        if (!l.e().loadSceneNow("Game")) throw std::runtime_error("no Game scene");
        l.e().onActiveSceneChanged([this](const std::string&, const std::string&) { ++loads; });
    }
    void play(const Script& s, int until, const std::function<void()>& each = nullptr) {
        while (frameNumber < until) {
            ++frameNumber;
            auto it = s.find(frameNumber);
            l.frame(it != s.end() ? it->second : InputFrame());
            if (each) each();
        }
    }
    bool catRed() { return l.body(4).getComponent<eng::SpriteRenderer>()->color == eng::Color::red(); }
};

// Through the gap as liquid, back to normal beyond it, then on into the spike.
Script spikeRun() {
    Script s;
    s[30].press(Key::RightArrow).press(Key::DownArrow);
    s[66].release(Key::RightArrow);
    s[90].release(Key::DownArrow);
    s[120].press(Key::RightArrow);
    s[135].release(Key::RightArrow);
    return s;
}

TEST_F(HealthTest, GameSceneSpikeRunFlashesThreeTimes) {
    PlayRun r;
    int redPhases = 0;
    bool wasRed = false;
    r.play(spikeRun(), 260, [&] {
        const bool red = r.catRed();
        if (red && !wasRed) ++redPhases;
        wasRed = red;
    });
    EXPECT_EQ(redPhases, 3);
    EXPECT_EQ(health(r.l).health, 2.0f);
    EXPECT_TRUE(health(r.l).vulnerable);
    EXPECT_EQ(r.loads, 0);
}

// Left, up onto the step and down into the lava beyond it.
Script lavaRun(int start) {
    Script s;
    s[start].press(Key::LeftArrow);
    s[start + 15].press(Key::UpArrow);
    s[start + 17].release(Key::UpArrow);
    s[start + 45].press(Key::UpArrow);
    s[start + 47].release(Key::UpArrow);
    return s;
}

TEST_F(HealthTest, GameSceneLavaRunReloadsOnce) {
    PlayRun r;
    testing_support::LogCapture log;
    r.play(lavaRun(30), 400);
    EXPECT_EQ(r.loads, 1);
    EXPECT_EQ(log.count("The cat died: reloading \"Game\"."), 1u);
}

TEST_F(HealthTest, GameSceneLavaRunAfterTheCheckpointRespawnsThere) {
    PlayRun r;
    Script s;
    // As liquid through the gap and over the spike to the checkpoint, and back the same way.
    s[30].press(Key::RightArrow).press(Key::DownArrow);
    s[80].release(Key::RightArrow).press(Key::LeftArrow);
    s[120].release(Key::DownArrow).release(Key::LeftArrow);
    r.play(s, 130);
    ASSERT_TRUE(game::CheckPoint::checkpointGet);
    ASSERT_LT(r.l.body(0).transform().position().x, 1.3f) << "back on the start side";
    const eng::Vec3 checkpoint = r.l.find("Checkpoint")->transform().position();
    bool respawned = false;
    Script lava = lavaRun(140);
    r.play(lava, 500, [&] {
        if (!respawned && r.l.body(0).transform().position().x > 1.7f) {
            respawned = true;
            EXPECT_NEAR(r.l.body(3).transform().position().x, checkpoint.x, 0.05f);
        }
    });
    EXPECT_TRUE(respawned);
    EXPECT_EQ(r.loads, 0);
    EXPECT_EQ(health(r.l).health, 3.0f);
}

}  // namespace
