// Immediate-mode UI: labels in the automatic layout, windows, buttons, a selection grid; pressed
// by label from the test, with and without a drawing layer.
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "tests/ui/ui_fixture.h"

using namespace eng;
using namespace eng::ui;
using ui_test::UiFixture;

namespace {

class DeveloperPanel : public ImmediateBehaviour {
public:
    int unlocks = 0;
    int quality = 0;
    float speed = 0.3f;
    void onImmediateGui(ImmediateGui& g) override {
        g.label("Frame 1 of the log");
        g.space(10);
        g.window(7, "Developer", {100, 100, 320, 220}, [&] {
            g.label("Levels");
            if (g.button("Unlock all")) ++unlocks;
            quality = g.selectionGrid(quality, {"Low", "Medium", "High"}, 3);
            speed = g.horizontalSlider(speed, 1.0f, 0.0f);  // a reversed range
        });
    }
};

}  // namespace

TEST_F(UiFixture, ImmediateModeWidgetsRunAndAScriptedPressCallsTheHandler) {
    auto& panel = engine.createObject("Developer Tools").addComponent<DeveloperPanel>();
    frame();
    ImmediateGui& gui = ui->immediate();
    EXPECT_EQ(gui.drawnTexts(), (std::vector<std::string>{"Frame 1 of the log", "Levels", "Unlock all", "Low", "Medium", "High"}));
    ASSERT_EQ(gui.windows().count("Developer"), 1u);

    gui.press("Unlock all");
    frame();
    EXPECT_EQ(panel.unlocks, 0);  // pressed, not yet released
    frame();
    EXPECT_EQ(panel.unlocks, 1);
    frame(3);
    EXPECT_EQ(panel.unlocks, 1);

    gui.press("High");
    frame(2);
    EXPECT_EQ(panel.quality, 2);
    EXPECT_FLOAT_EQ(panel.speed, 0.3f);

    // A disabled behaviour draws nothing; a press of a widget that is not drawn is dropped.
    testing_support::LogCapture log;
    panel.setEnabled(false);
    frame();
    EXPECT_TRUE(gui.drawnTexts().empty());
    gui.press("Unlock all");
    frame(4);
    EXPECT_FALSE(gui.pressPending());
    EXPECT_TRUE(log.contains("no widget \"Unlock all\""));
    panel.setEnabled(true);
    frame(2);
    EXPECT_EQ(panel.unlocks, 1);
}

TEST(ImmediateDrawing, AWindowWithALabelAndAButtonDrawsOverTheCameras) {
    ui_test::registerTestTypes();
    Engine engine(testing_support::testConfig());
    RenderOptions ro;
    ro.headless = true;
    ro.display.width = 640;
    ro.display.height = 360;
    ro.assetsDir = engine.config().assetsDir;
    auto& render = engine.addModule<Render>(engine, ro);
    ASSERT_TRUE(render.ready()) << render.error();
    auto& ui = engine.addModule<UiModule>(engine);
    ui.useScriptedInput();
    Object& cam = engine.createObject("Main Camera");
    auto& c = cam.addComponent<Camera>();
    c.projection = Projection::Orthographic;
    c.backgroundColor = {0.2f, 0.6f, 0.2f, 1};
    auto& panel = engine.createObject("Developer Tools").addComponent<DeveloperPanel>();
    engine.runFrames(2);
    eng::Image shot = render.readPixels();
    ASSERT_EQ(shot.width, 640);
    // Inside the window: ImGui's dark window background, not the camera's green.
    Color inside = shot.pixel(300, 250);
    EXPECT_LT(inside.g, 0.3f);
    Color outside = shot.pixel(600, 340);
    EXPECT_NEAR(outside.g, 0.6f, 0.02f);
    render.saveScreenshot("ui_immediate.png");

    ui.immediate().press("Unlock all");
    engine.runFrames(2);
    EXPECT_EQ(panel.unlocks, 1);
}
