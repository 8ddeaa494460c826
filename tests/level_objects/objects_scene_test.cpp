// The test scene "Objects 1" as a player meets it: every object of the enemy and hazard families
// is there and runs without an error line, and a jump of the cat onto the first walking enemy
// kills it.
#include <gtest/gtest.h>

#include <memory>
#include <typeindex>

#include "app/setup.h"
#include "engine/input/input.h"
#include "game/level_objects/enemies/enemy_switch.h"
#include "game/level_objects/enemies/enemy_weak_point.h"
#include "game/level_objects/enemies/floor_enemy.h"
#include "game/level_objects/enemies/mole_jumper.h"
#include "game/level_objects/hazards/falling_block.h"
#include "game/level_objects/hazards/fire.h"
#include "game/level_objects/hazards/horizontal_falling_block.h"
#include "game/level_objects/hazards/jumping_spike.h"
#include "game/level_objects/hazards/lava_pool.h"
#include "game/level_objects/hazards/z_block.h"
#include "tests/level_objects/level_fixture.h"

namespace level_test {
namespace {

class ObjectsScene : public SceneRoom {};

TEST_F(ObjectsScene, HoldsOneOfEachObjectAndRunsCleanly) {
    // The capture starts before the scene loads, so errors logged while the objects are being set
    // up count against the test as well as those from the 300 frames.
    testing_support::LogCapture log;
    ASSERT_TRUE(engine->loadSceneNow("Objects 1"));
    EXPECT_EQ(count<game::Enemy>(), 2u);
    EXPECT_EQ(count<game::EnemyWeakPoint>(), 2u);
    EXPECT_EQ(count<game::EnemySwitch>(), 2u);
    EXPECT_EQ(count<game::FloorEnemy>(), 1u);
    EXPECT_EQ(count<game::MoleJumper>(), 1u);
    EXPECT_EQ(count<game::FallingBlock>(), 1u);
    EXPECT_EQ(count<game::HorizontalFallingBlock>(), 1u);
    EXPECT_EQ(count<game::ZBlock>(), 1u);
    EXPECT_EQ(count<game::Fire>(), 1u);
    EXPECT_EQ(count<game::JumpingSpike>(), 1u);
    EXPECT_EQ(count<game::LavaPool>(), 1u);

    // The splash is looked for after every frame and remembered, because a single look after the
    // loop would miss a clone that had already been removed by then.
    bool splashed = false;
    for (int i = 0; i < 300; ++i) {
        frame();
        splashed = splashed || engine->find("Lava Splash(Clone)");
    }
    EXPECT_TRUE(splashed) << "the crate falls into the lava";
    EXPECT_EQ(log.count(eng::LogKind::Error), 0u) << testing::PrintToString(log.texts());
    EXPECT_EQ(log.count(eng::LogKind::Exception), 0u) << testing::PrintToString(log.texts());
}

TEST_F(ObjectsScene, TheCatStompsTheFirstEnemy) {
    ASSERT_TRUE(engine->loadSceneNow("Objects 1"));
    // Both enemies must still be there after these twenty frames. Without that check, an enemy
    // lost before the jump would look like a successful stomp at the end.
    for (int i = 0; i < 20; ++i) frame();
    ASSERT_EQ(count<game::Enemy>(), 2u);
    // The key goes down in this frame and comes up four frames later, after three frames without
    // new input, so the jump is held for a moment and not just tapped.
    frame(eng::InputFrame().press(eng::Key::UpArrow));
    for (int i = 0; i < 3; ++i) frame();
    frame(eng::InputFrame().release(eng::Key::UpArrow));
    // Sixty more frames leave time for the jump to come down on the enemy; the count then drops
    // from 2 to 1.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(count<game::Enemy>(), 1u);
}

}  // namespace
}  // namespace level_test
