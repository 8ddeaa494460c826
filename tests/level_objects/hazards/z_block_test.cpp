#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/particles.h"
#include "game/level_objects/hazards/z_block.h"
#include "tests/level_objects/level_fixture.h"

namespace level_test {
namespace {

using game::ZBlock;

class ZBlockTest : public LevelTest {
public:
    ZBlock& zBlock(float startUpTime = 0.0f) {
        eng::Object& o = make("Z Block", {0.0f, 0.0f});
        o.setTag("Z Block");
        o.transform().setLocalScale({5.0f, 5.0f, 1.0f});
        o.addComponent<eng::BoxCollider2D>().setSize({0.2f, 0.2f});
        o.addComponent<eng::SpriteRenderer>().sortingOrder = 2;
        o.addComponent<eng::ParticleEmitter>();
        auto& z = o.addComponent<ZBlock>();
        z.startUpTime = startUpTime;
        z.defaultColor = eng::Color::white();
        z.fadeToColor = {0.0f, 0.0f, 0.0f, 0.5f};
        return z;
    }
    static bool solid(ZBlock& z) { return z.object().getComponent<eng::BoxCollider2D>()->enabled(); }
    static int order(ZBlock& z) { return z.object().getComponent<eng::SpriteRenderer>()->sortingOrder; }
    static bool emitting(ZBlock& z) { return z.object().getComponent<eng::ParticleEmitter>()->emissionEnabled(); }
    static float scale(ZBlock& z) { return z.transform().localScale().x; }
};

// At 0.02 s frames a 0.05 s wait lasts three frames, so each 50-step phase takes 150 frames and
// each still time another 150. The block starts in the first frame and its first loop begins in
// the second (a wait of 0 ends on the next frame).
TEST_F(ZBlockTest, OneCycleAtFiftyFramesASecond) {
    ZBlock& z = zBlock();
    constexpr int kBack = 2, kForward = 302, kSolid = 452, kNextBack = 602;
    float smallest = 5.0f;
    for (int frame = 1; frame <= 700; ++frame) {
        step();
        // Before the first loop the block is as its scene made it: solid, in front, emitting.
        const bool inFront = frame < kBack || (frame >= kSolid && frame < kNextBack);
        ASSERT_EQ(solid(z), inFront) << frame;
        EXPECT_EQ(order(z), inFront ? 2 : -4) << frame;
        EXPECT_EQ(emitting(z), frame < kBack || (frame >= kForward && frame < kNextBack)) << frame;
        if (frame < kNextBack) smallest = std::min(smallest, std::fabs(scale(z)));
        if (frame == kBack) { EXPECT_FLOAT_EQ(scale(z), 4.9f); }
        if (frame == kSolid) { EXPECT_EQ(scale(z), 5.0f); }
    }
    EXPECT_LT(smallest, 1e-5f);
}

TEST_F(ZBlockTest, TheColourMovesTwoPercentOfTheGapEachStep) {
    ZBlock& z = zBlock(100.0f);
    auto* sprite = z.object().getComponent<eng::SpriteRenderer>();
    eng::Color expect = eng::Color::white();
    for (int i = 0; i < 10; ++i) {
        step();
        expect = expect + (z.fadeToColor - expect) * ZBlock::fadeSpeed;
        EXPECT_EQ(sprite->color, expect) << i;
    }
    EXPECT_NEAR(sprite->color.r, std::pow(0.98f, 10.0f), 1e-5f);
}

TEST_F(ZBlockTest, AStartUpTimeKeepsTheSceneScaleAndColliderThatLong) {
    ZBlock& z = zBlock(1.5f);
    step(75);  // started at 0.02 s
    EXPECT_TRUE(solid(z));
    EXPECT_EQ(scale(z), 5.0f);
    step();  // 1.5 s
    EXPECT_FALSE(solid(z));
    EXPECT_FLOAT_EQ(scale(z), 4.9f);
}

TEST_F(ZBlockTest, ASmallSceneScaleEndsTheBackPhaseMirrored) {
    ZBlock& z = zBlock();
    z.transform().setLocalScale({1.0f, 1.0f, 1.0f});
    step(152);
    EXPECT_NEAR(scale(z), -4.0f, 1e-4f);
    step(300);
    EXPECT_NEAR(scale(z), 1.0f, 1e-4f);
    EXPECT_TRUE(solid(z));
}

}  // namespace
}  // namespace level_test
