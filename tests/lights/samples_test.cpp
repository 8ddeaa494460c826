// The sample behaviours that drive lights: overlay, editor, listeners, movers, aimers and the
// stress test.
#include <cmath>
#include <set>

#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/immediate.h"
#include "engine/ui/ui_module.h"
#include "game/lights/samples/create_light_kivo.h"
#include "game/lights/samples/event_sample_kivo.h"
#include "game/lights/samples/hud_kivo.h"
#include "game/lights/samples/orbit_kivo.h"
#include "game/lights/samples/random_aim_rotate_kivo.h"
#include "game/lights/samples/rotate_kivo.h"
#include "game/lights/samples/sin_move_kivo.h"
#include "game/lights/samples/sin_rotate_kivo.h"
#include "game/lights/samples/stress_test_kivo.h"
#include "tests/lights/lights_fixture.h"

using namespace lights_test;
using game::LightDetailSetting;
using game::LightTypeSetting;

namespace {

// Puts sample components into a running engine and checks what they do to lights, transforms and
// immediate-mode windows. The fixture adds the input and UI modules before a test body runs; a
// test then creates its components, advances frames and reads the resulting state. Beam event
// lists are static on Light2D and shared by all tests, so the destructor puts empty ones in their
// place. The stress test's counts are class-wide too and are reset by the test that reads them.
class SamplesTest : public LightsTest {
protected:
    SamplesTest() : LightsTest(1280, 720) {
        engine->addModule<eng::Input>(*engine, eng::InputConfig{false});
        ui = &engine->addModule<eng::ui::UiModule>(*engine);
    }
    // Replaces the static lists whole, so handlers added in one test are not called in the next.
    // This body runs before the base destructor, so the lists are already empty while the base
    // fixture is torn down.
    ~SamplesTest() override {
        game::Light2D::OnBeamEnter = std::make_shared<const std::vector<game::Light2DEvent>>();
        game::Light2D::OnBeamStay = std::make_shared<const std::vector<game::Light2DEvent>>();
        game::Light2D::OnBeamExit = std::make_shared<const std::vector<game::Light2DEvent>>();
    }
    eng::ui::UiModule* ui = nullptr;
};

}  // namespace

TEST_F(SamplesTest, TheOverlayShowsTheCountersWhereItWasPlaced) {
    camera();
    auto& hud = engine->createObject("HUD").addComponent<game::HUD_Kivo>();
    // The position is a fraction of the screen, not pixels: 0.5 on a screen 1280 wide puts the
    // window at x 640.
    hud.position = {0.5f, 0};
    light("L", {0, 0, 0});
    // By the second frame the light is still drawn but has not moved, so the counters read one
    // light and no mesh updates.
    frames(2);
    auto& gui = ui->immediate();
    ASSERT_EQ(gui.windows().count(""), 1u);
    EXPECT_FLOAT_EQ(gui.windows().at("").x, render->width() * 0.5f);
    EXPECT_FLOAT_EQ(gui.windows().at("").y, 0.0f);
    EXPECT_TRUE(gui.drew("Lights Rendered: \t\t1"));
    EXPECT_TRUE(gui.drew("Light Mesh Updates: \t0"));
}

TEST_F(SamplesTest, TheEditorTogglesOnceClearsAndKeepsOneLight) {
    camera();
    auto& editor = engine->createObject("Editor").addComponent<game::CreateLight_Kivo>();
    // The test creates no light itself; the one found below comes from the editor.
    frames(2);
    ASSERT_EQ(editor.lightsInScene.size(), 1u);
    game::Light2D* first = editor.selectedLight.get();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->useEvents);
    EXPECT_EQ(first->lightColor, (eng::Color{1, 0.5f, 0, 0}));
    // An even number of flips would leave the light enabled, so the check also catches a press
    // that is handled twice over the four frames.
    ui->immediate().press("Toggle Enabled");
    frames(4);
    EXPECT_FALSE(first->lightEnabled) << "flipped once";
    EXPECT_EQ(editor.selection, 0) << "the grid is back on the radius";
    // Clearing still leaves one light, at the origin. The test does not settle whether it is the
    // same light, so "first" is not read again.
    ui->immediate().press("Clear Lights");
    frames(4);
    ASSERT_EQ(editor.lightsInScene.size(), 1u);
    EXPECT_TRUE(near(editor.lightsInScene[0]->object().transform().position(), {0, 0, 0}));
    EXPECT_TRUE(ui->immediate().windows().count("Settings"));
}

TEST_F(SamplesTest, ColoursOfTheLightsStrikingAnObjectAddUpAndComeOff) {
    camera();
    eng::Object& target = box("Target", {0, 0}, {1, 1});
    target.addComponent<eng::SpriteRenderer>();
    auto& sample = target.addComponent<game::EventSample_Kivo>();
    // The box faces lie at x -0.5 and 0.5, each 2.5 from its light and so well inside the radius
    // of 5.
    Light2D& red = light("Red", {-3, 0, 0}, 5.0f);
    red.lightColor = {1, 0, 0, 1};
    red.useEvents = true;
    frames(2);
    Light2D& green = light("Green", {3, 0, 0}, 5.0f);
    green.lightColor = {0, 1, 0, 1};
    green.useEvents = true;
    frames(2);
    // The sum starts at {0, 0, 0, 1} and alpha adds up as well: red makes {1, 0, 0, 2}, green then
    // {1, 1, 0, 3}.
    EXPECT_EQ(sample.c, (eng::Color{1, 1, 0, 3}));
    // Both lights end far out of reach, so the exits must subtract exactly what the entries added,
    // alpha included.
    red.object().transform().setPosition({-30, 0, 0});
    green.object().transform().setPosition({30, 0, 0});
    frames(2);
    EXPECT_EQ(sample.c, (eng::Color{0, 0, 0, 1}));
}

TEST_F(SamplesTest, TheStressTestKeepsExactlyItsLightsAlive) {
    camera();
    auto& stress = engine->createObject("Stress").addComponent<game::StressTest_Kivo>();
    // Must come before the first frame, or the total below would include lights counted earlier in
    // the process.
    game::StressTest_Kivo::resetClassWide();
    for (int i = 0; i < 200; ++i) {
        engine->runFrame();
        ASSERT_EQ(engine->findComponents<Light2D>().size(), 5u) << "frame " << i;
    }
    // 200 frames of 5 lights. With 5 alive after every frame, the old set has to be gone by the
    // time the new one is counted.
    EXPECT_EQ(game::StressTest_Kivo::lightsGenerated, 1000);
    for (auto& l : stress.lightObjs) {
        eng::Vec3 p = l->object().transform().position();
        EXPECT_TRUE(p.x >= -5 && p.x <= 4 && p.y >= -4 && p.y <= 3);
        EXPECT_GE(l->lightRadius, 1.0f);
        EXPECT_LE(l->lightRadius, 2.0f);
    }
}

TEST_F(SamplesTest, MoversAndAimers) {
    eng::Object& spinner = engine->createObject("Spinner");
    spinner.addComponent<game::Rotate_Kivo>();  // 100 degrees a second about z
    eng::Object& swinger = engine->createObject("Swinger");
    swinger.transform().setPosition({1, 0, 0});
    auto& swing = swinger.addComponent<game::SinMove_Kivo>();
    swing.axis = {0, 1, 0};
    eng::Object& orbiter = engine->createObject("Orbiter");
    orbiter.transform().setPosition({2, 0, 0});
    auto& orbit = orbiter.addComponent<game::Orbit_Kivo>();
    orbit.orbitSpeed = 90;
    eng::Object& rocker = engine->createObject("Rocker");
    rocker.addComponent<game::SinRotate_Kivo>();
    Light2D& aimed = light("Aimed", {5, 0, 0});
    auto& aim = aimed.object().addComponent<game::RandomAimRotate_Kivo>();

    std::set<int> seen;
    // 1200 frames give the random aim time to take several of its nine permitted values, the even
    // numbers from -8 to 8. Asking for just four distinct ones leaves room for chance.
    for (int i = 0; i < 60 * 20; ++i) {
        engine->runFrame();
        seen.insert(aim.position);
    }
    for (int p : seen) EXPECT_TRUE(p % 2 == 0 && p >= -8 && p <= 8) << p;
    EXPECT_GE(seen.size(), 4u);

    float t = engine->time().time();
    EXPECT_NEAR(swinger.transform().position().y, std::sin(t * 5.0f) * 5.0f, 1e-3);
    EXPECT_NEAR(swinger.transform().position().x, 1.0f, 1e-6);
    EXPECT_NEAR(orbiter.transform().position().length(), 2.0f, 1e-3) << "stays on its circle";
    // The spinner turns in fixed steps, so its angle follows the step count, not the frame time.
    // At t = 20 that is 1000 steps of 2 degrees, 2000 in all, which leaves 200 after whole turns.
    // Rounding absorbs float error in the division.
    float steps = std::round(t / engine->time().fixedDeltaTime());
    float spun = std::fmod(steps * 0.02f * 100.0f, 360.0f);
    EXPECT_NEAR(spinner.transform().eulerAngles().z, spun, 0.05);
    float rock = std::sin(t * 5.0f) * 5.0f;
    float z = rocker.transform().eulerAngles().z;
    // Euler angles come back as 0 to 360 while the rocking goes below zero, so 357 is read as -3
    // before comparing.
    EXPECT_NEAR(z > 180 ? z - 360 : z, rock, 1e-2);
}
