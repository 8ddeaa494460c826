// The test scene "Objects 2" as a player meets it: every button, barrier, platform, force field and
// toy is there and runs without an error line; walking right presses the button and opens the
// firewall; and a level never starts with the cat's drive slowed by a roof of an earlier scene.
#include <gtest/gtest.h>

#include <memory>

#include "app/setup.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "game/cat/body/player_liquid_control.h"
#include "game/level_objects/buttons/exploding_wall.h"
#include "game/level_objects/buttons/physical_button.h"
#include "game/level_objects/fields/black_hole.h"
#include "game/level_objects/fields/bouncy_stuff.h"
#include "game/level_objects/fields/bouncy_thing.h"
#include "game/level_objects/fields/climbable_roof.h"
#include "game/level_objects/fields/flipper.h"
#include "game/level_objects/fields/magnet.h"
#include "game/level_objects/fields/speed_booster.h"
#include "game/level_objects/platforms/disappearing_floor.h"
#include "game/level_objects/platforms/linear_track_script.h"
#include "game/level_objects/platforms/track_script.h"
#include "tests/level_objects/level_fixture.h"
#include "tests/support/harness.h"

namespace {

class ObjectsScene2 : public level_test::SceneRoom {};

TEST_F(ObjectsScene2, HoldsOneOfEachObjectAndRunsCleanly) {
    testing_support::LogCapture log;
    ASSERT_TRUE(engine->loadSceneNow("Objects 2"));
    EXPECT_EQ(count<game::PhysicalButton>(), 1u);
    EXPECT_EQ(count<game::ExplodingWall>(), 1u);
    EXPECT_EQ(count<game::DisappearingFloor>(), 1u);
    EXPECT_EQ(count<game::TrackScript>(), 1u);
    EXPECT_EQ(count<game::LinearTrackScript>(), 1u);
    EXPECT_EQ(count<game::BlackHole>(), 1u);
    EXPECT_EQ(count<game::Magnet>(), 1u);
    EXPECT_EQ(count<game::Flipper>(), 1u);
    EXPECT_EQ(count<game::BouncyStuff>(), 1u);
    EXPECT_EQ(count<game::BouncyThing>(), 1u);
    EXPECT_EQ(count<game::SpeedBooster>(), 1u);
    EXPECT_EQ(count<game::ClimbableRoof>(), 1u);
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_NE(engine->find("Bouncy Stuff"), nullptr);
    EXPECT_EQ(log.count(eng::LogKind::Error), 0u) << testing::PrintToString(log.texts());
    EXPECT_EQ(log.count(eng::LogKind::Exception), 0u) << testing::PrintToString(log.texts());
}

TEST_F(ObjectsScene2, WalkingOverTheButtonOpensTheFirewall) {
    ASSERT_TRUE(engine->loadSceneNow("Objects 2"));
    eng::Object* firewall = engine->find("Firewall");
    ASSERT_NE(firewall, nullptr);
    auto* wall = firewall->getComponent<eng::BoxCollider2D>();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_TRUE(wall->enabled());
    frame(eng::InputFrame().press(eng::Key::RightArrow));
    for (int i = 0; i < 90 && wall->enabled(); ++i) frame();
    EXPECT_FALSE(wall->enabled());
    EXPECT_TRUE(engine->findComponents<game::PhysicalButton>()[0]->buttonPressed);
}

// The cat's bodies own the reset of the drive force: a scene with the cat starts at 2 whatever a
// roof of the scene before left behind.
TEST_F(ObjectsScene2, ALevelNeverStartsWithTheDriveSlowed) {
    ASSERT_TRUE(engine->loadSceneNow("Objects 2"));
    frame();
    game::PlayerLiquidControl::defaultSpeed = game::ClimbableRoof::slowedDownSpeed;
    engine->loadScene("Objects 1");
    frame();
    ASSERT_EQ(engine->activeSceneName(), "Objects 1");
    EXPECT_EQ(game::PlayerLiquidControl::defaultSpeed, 2.0f);
}

}  // namespace
