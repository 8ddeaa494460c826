#include <gtest/gtest.h>

#include <vector>

#include "game/level_objects/enemies/mole_jumper.h"
#include "tests/level_objects/level_fixture.h"

namespace level_test {
namespace {

using game::MoleJumper;

class MoleTest : public LevelTest {
public:
    MoleJumper& mole(float restY, float x = 0.0f) {
        eng::Object& ground = make("Ground", {x, 2.0f});
        eng::Object& o = make("Mole", {0.0f, restY}, &ground);
        return o.addComponent<MoleJumper>();
    }
    static float y(MoleJumper& m) { return m.transform().localPosition().y; }
};

// The heights a leg of the hop goes through, in single precision.
std::vector<float> leg(float from, float target, float k) {
    std::vector<float> out;
    float v = from;
    for (int i = 0; i < MoleJumper::kSteps; ++i) out.push_back(v = v + (target - v) * k);
    return out;
}

TEST_F(MoleTest, RisesFallsAndSnapsBackToItsRest) {
    MoleJumper& m = mole(0.1f);
    std::vector<float> seen;
    std::vector<int> frameOf;
    float last = 0.1f;
    for (int frame = 1; frame <= 160; ++frame) {
        step();
        if (y(m) != last) {
            seen.push_back(last = y(m));
            frameOf.push_back(frame);
        }
    }
    const std::vector<float> rise = leg(0.1f, 0.1f + 0.25f, 0.08f);
    const std::vector<float> fall = leg(rise.back(), 0.0f, 0.08f);
    ASSERT_GE(seen.size(), 62u);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(seen[i], rise[i]) << i;
    for (int i = 0; i < 30; ++i) EXPECT_EQ(seen[30 + i], fall[i]) << i;
    EXPECT_EQ(seen[60], 0.1f);  // the snap to rest
    // One step a frame; the top pause is 0.7 s of real time (35 frames).
    EXPECT_EQ(frameOf[29] - frameOf[0], 29);
    EXPECT_EQ(frameOf[30] - frameOf[29], 36);
    // After the 1 s pause at rest it rises again.
    EXPECT_EQ(seen[61], rise[0]);
    EXPECT_EQ(frameOf[61] - frameOf[60], 50);
}

TEST_F(MoleTest, TimeScaleZeroHoldsTheStepsButNotTheRealTimePauses) {
    MoleJumper& m = mole(0.0f);
    step(5);
    engine.time().setTimeScale(0.0f);
    const float held = y(m);
    step(20);
    EXPECT_EQ(y(m), held);  // game-time waits do not end

    engine.time().setTimeScale(1.0f);
    step(30);  // the rise is over: in the top pause now
    const float top = y(m);
    engine.time().setTimeScale(0.0f);
    step(40);  // the 0.7 s real-time pause ends anyway, with one fall step
    EXPECT_LT(y(m), top);
    const float fallen = y(m);
    step(10);
    EXPECT_EQ(y(m), fallen);
}

TEST_F(MoleTest, TwoMolesKeepTheirOwnRestPositions) {
    MoleJumper& a = mole(0.1f, -3.0f);
    MoleJumper& b = mole(0.5f, 3.0f);
    step();
    EXPECT_EQ(a.originalPosition.y, 0.1f);
    EXPECT_EQ(b.originalPosition.y, 0.5f);
    float topA = 0.0f, topB = 0.0f;
    for (int i = 0; i < 100; ++i) {
        step();
        topA = std::max(topA, y(a));
        topB = std::max(topB, y(b));
    }
    EXPECT_EQ(topA, leg(0.1f, 0.35f, 0.08f).back());
    EXPECT_EQ(topB, leg(0.5f, 0.75f, 0.08f).back());
    EXPECT_EQ(y(a), 0.1f);
    EXPECT_EQ(y(b), 0.5f);
}

TEST_F(MoleTest, OnPhonesEachStepWaitsForTheEndOfTheFrameWithoutThePause) {
    platform.identity().device = eng::DeviceKind::Phone;
    MoleJumper& m = mole(0.0f);
    std::vector<float> seen;
    float last = 0.0f;
    for (int i = 0; i < 70; ++i) {
        step();
        if (y(m) != last) seen.push_back(last = y(m));
    }
    const float k = 0.4f * 40.0f * 0.02f;  // 0.32
    const std::vector<float> rise = leg(0.0f, 0.25f, k);
    ASSERT_GE(seen.size(), 40u);
    // The first step runs at start and the second at the end of that same frame.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(seen[i], rise[i + 1]) << i;
    // Without the top pause the fall follows the rise within a frame or two.
    EXPECT_LT(seen[35], 0.2f);
}

}  // namespace
}  // namespace level_test
