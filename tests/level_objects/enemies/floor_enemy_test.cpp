#include <gtest/gtest.h>

#include "game/level_objects/enemies/floor_enemy.h"
#include "tests/level_objects/level_fixture.h"

namespace level_test {
namespace {

using game::FloorEnemy;

class FloorEnemyTest : public LevelTest {
public:
    explicit FloorEnemyTest(double frame = kStep) : LevelTest(frame) {}

    FloorEnemy& floorEnemy(bool stepMode = true) {
        eng::Object& track = make("Track", {3.0f, 1.0f});
        eng::Object& o = make("Floor Enemy", {0.0f, 0.1f}, &track);
        auto& f = o.addComponent<FloorEnemy>();
        f.usePhysicsStep = stepMode;
        return f;
    }
    static float y(FloorEnemy& f) { return f.transform().localPosition().y; }
    static float x(FloorEnemy& f) { return f.transform().localPosition().x; }
    static void setY(FloorEnemy& f, float v) {
        Vec3 p = f.transform().localPosition();
        p.y = v;
        f.transform().setLocalPosition(p);
    }
};

class FloorEnemyAt60 : public FloorEnemyTest {
public:
    FloorEnemyAt60() : FloorEnemyTest(1.0 / 60.0) {}
};

TEST_F(FloorEnemyTest, TheFirstTenCompanionLevelsRunItAtDoubleSpeed) {
    struct Case {
        const char* scene;
        float speed;
    };
    for (Case k : {Case{"LP1L1", 0.002f}, Case{"LP1L5", 0.002f}, Case{"LP1L10", 0.002f}, Case{"LP1L11", 0.0005f},
                   Case{"W1L5", 0.0005f}, Case{"LP2L5", 0.0005f}}) {
        engine.registerScene(k.scene, [](eng::Engine&) {});
        engine.loadSceneNow(k.scene);
        FloorEnemy& f = floorEnemy();
        f.speed = 0.0005f;
        step();
        EXPECT_FLOAT_EQ(f.speed, k.speed) << k.scene;
    }
}

TEST_F(FloorEnemyTest, AStepModeRunFromZeroEndsAfter140Steps) {
    FloorEnemy& f = floorEnemy();
    step();  // start: lowered to 0, one step of the run
    EXPECT_EQ(y(f), 0.0f);
    EXPECT_FLOAT_EQ(x(f), -0.001f);
    step(138);
    EXPECT_GT(x(f), FloorEnemy::movingLimitLocal);
    EXPECT_TRUE(f.moving);
    step();  // the 140th step reaches the limit
    EXPECT_LE(x(f), FloorEnemy::movingLimitLocal);
    EXPECT_TRUE(f.moving);
    step();  // the next one starts the restart
    EXPECT_FALSE(f.moving);
}

TEST_F(FloorEnemyAt60, FrameModeMovesBySpeedTimes65TimesTheFrameTime) {
    FloorEnemy& f = floorEnemy(false);
    step();
    const float dt = static_cast<float>(1.0 / 60.0);
    EXPECT_FLOAT_EQ(x(f), -(0.001f * 65.0f * dt));
    step(59);
    EXPECT_NEAR(x(f), -0.065f, 1e-5f);
}

// In single precision the sink from 0.2 takes 41 rounds of one frame each; after the 2 s pause the
// enemy is back at its start and rises, snapping to exactly 0.2 at the end.
TEST_F(FloorEnemyTest, SinkPauseAndRise) {
    FloorEnemy& f = floorEnemy();
    step();
    f.usePhysicsStep = true;
    f.moving = false;
    const Vec3 start = f.startPosition;
    setY(f, FloorEnemy::upperLimitLocal);
    f.startSequence(f.StartAgain());

    int rounds = 1;  // the first round runs at once
    float last = y(f);
    int frames = 0;
    while (frames < 100) {
        step();
        ++frames;
        if (y(f) == last) break;
        last = y(f);
        ++rounds;
    }
    EXPECT_EQ(rounds, 41);
    EXPECT_EQ(frames, 41);  // 40 frames of rounds, then the loop runs out and the pause begins
    EXPECT_LT(y(f), 0.0f);

    step(99);  // 2 s from the pause's start, less one frame
    EXPECT_LT(y(f), 0.0f);
    step();
    EXPECT_EQ(x(f), start.x);
    EXPECT_FLOAT_EQ(y(f), start.y + FloorEnemy::ySpeed);  // back at the start, first rise round
    EXPECT_FALSE(f.moving);
    step(41);
    EXPECT_EQ(y(f), FloorEnemy::upperLimitLocal);
    EXPECT_TRUE(f.moving);
}

TEST_F(FloorEnemyTest, AContactRestartsItOnlyWhenFullyRaisedAndNeverForTheCompanion) {
    struct Case {
        float height;
        const char* tag;
        bool restarts;
    };
    eng::Object& other = box("Other", "", {9.0f, 9.0f}, {1.0f, 1.0f});
    for (Case k : {Case{0.2f, "Player", true}, Case{0.2f, "Floor", true}, Case{0.2f, "Companion", false},
                   Case{0.0f, "Player", false}, Case{0.195f, "Player", false}, Case{0.205f, "Player", false}}) {
        FloorEnemy& f = floorEnemy();
        step();
        setY(f, k.height);
        other.setTag(k.tag);
        f.onContactBegin(contactWith(other));
        EXPECT_EQ(!f.moving, k.restarts) << k.height << " " << k.tag;
        // The first sink round has already run, so a second contact in the same step is refused.
        if (k.restarts) { EXPECT_LT(y(f), 0.2f); }
        engine.destroy(f.object().root());
        step();
    }
}

}  // namespace
}  // namespace level_test
