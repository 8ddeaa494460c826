// The test scene "Objects 3" as a player meets it: every object of the explosive, remover,
// spawner, pack and decoration families is there and runs without an error line; the bomb
// breaks the box beside it, the kill zone swallows the falling crate, the spawner spawns on its
// timer, the hero block presses the pack button and the rotator turns.
#include <gtest/gtest.h>

#include <memory>

#include "app/setup.h"
#include "game/level_objects/decoration/breathing_circle.h"
#include "game/level_objects/decoration/rotation.h"
#include "game/level_objects/decoration/simple_animation.h"
#include "game/level_objects/decoration/spinner.h"
#include "game/level_objects/decoration/spinner3d.h"
#include "game/level_objects/explosives/bomb.h"
#include "game/level_objects/explosives/object_break.h"
#include "game/level_objects/pack/level_pack1_physical_button.h"
#include "game/level_objects/pack/lp1_enemy.h"
#include "game/level_objects/removers/death_script.h"
#include "game/level_objects/removers/object_destroyer.h"
#include "game/level_objects/spawners/spawner.h"
#include "tests/level_objects/level_fixture.h"

namespace level_test {
namespace {

class Objects3Scene : public SceneRoom {};

TEST_F(Objects3Scene, EveryObjectPlaysItsPart) {
    testing_support::LogCapture log;
    ASSERT_TRUE(engine->loadSceneNow("Objects 3"));
    EXPECT_EQ(count<game::Bomb>(), 1u);
    EXPECT_EQ(count<game::ObjectBreak>(), 2u);
    EXPECT_EQ(count<game::DeathScript>(), 1u);
    EXPECT_EQ(count<game::ObjectDestroyer>(), 1u);
    EXPECT_EQ(count<game::Spawner>(), 1u);
    EXPECT_EQ(count<game::LP1Enemy>(), 1u);
    EXPECT_EQ(count<game::LevelPack1PhysicalButton>(), 1u);
    EXPECT_EQ(count<game::Rotation>(), 1u);
    EXPECT_EQ(count<game::Spinner>(), 1u);
    EXPECT_EQ(count<game::Spinner3D>(), 1u);
    EXPECT_EQ(count<game::BreathingCircle>(), 1u);
    EXPECT_EQ(count<game::SimpleAnimation>(), 1u);

    eng::Ref<eng::Object> box = engine->find("Breakable Box")->ref();
    eng::Ref<eng::Object> crate = engine->find("Loose Crate")->ref();
    eng::Object* rotator = engine->find("Rotator");
    auto* button = engine->findComponent<game::LevelPack1PhysicalButton>();
    bool exploded = false, spawned = false;
    for (int i = 0; i < 60 * 9; ++i) {
        engine->runFrame();
        exploded = exploded || engine->find("Explosion(Clone)");
        spawned = spawned || engine->find("Spawned Crate(Clone)");
    }
    EXPECT_TRUE(exploded);
    EXPECT_FALSE(box) << "the explosion broke the box beside the bomb";
    EXPECT_FALSE(crate) << "the kill zone swallowed the crate";
    EXPECT_TRUE(spawned);
    EXPECT_TRUE(button->buttonPressed);
    EXPECT_NE(rotator->transform().rotation(), eng::Quat::identity());
    EXPECT_EQ(log.count(eng::LogKind::Error), 0u) << testing::PrintToString(log.texts());
    EXPECT_EQ(log.count(eng::LogKind::Exception), 0u) << testing::PrintToString(log.texts());
}

}  // namespace
}  // namespace level_test
