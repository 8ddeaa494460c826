// Controls declared in scene files: designer fields, handler bindings with and without an
// argument, and the errors logged for bindings that cannot work.
#include "tests/ui/ui_fixture.h"

using namespace eng;
using namespace eng::ui;
using ui_test::MenuProbe;
using ui_test::UiFixture;

namespace {

// Five controls in one column, joined by explicit up and down links. Handlers may be a single
// object or a list, and a target's "type" may be left out. The tests compare exact names, paths
// and arguments from this text, so a change here has to be matched there.
const char* kMenu = R"({"objects": [
  {"name": "Menu", "components": [{"type": "UiTestProbe"}]},
  {"name": "Main Canvas", "components": [{"type": "Canvas", "matchWidthOrHeight": 0.5}], "children": [
    {"name": "Level 3", "position": [0, 100],
     "components": [{"type": "Image", "color": [1, 0.5, 0.5, 2.5]},
                    {"type": "UiRect", "sizeDelta": [200, 50]},
                    {"type": "Button", "navigation": {"down": "Main Canvas/World 2"},
                     "onClick": [{"target": "Menu", "type": "UiTestProbe", "method": "LoadLevel", "argument": 3},
                                 {"target": "Menu", "method": "Ping"}]}]},
    {"name": "World 2", "position": [0, 0],
     "components": [{"type": "UiRect", "sizeDelta": [200, 50]}, {"type": "Image"},
                    {"type": "Button", "navigation": {"up": "Main Canvas/Level 3", "down": "Main Canvas/News"},
                     "onClick": {"target": "Menu", "method": "ChangeWorld", "argument": 2.5}}]},
    {"name": "News", "position": [0, -100],
     "components": [{"type": "UiRect", "sizeDelta": [200, 50]}, {"type": "Image"},
                    {"type": "Button", "navigation": {"up": "Main Canvas/World 2", "down": "Main Canvas/Fog"},
                     "onClick": [{"target": "Menu", "method": "ShowNews", "argument": true},
                                 {"target": "Menu", "method": "Say", "argument": "hello"}]}]},
    {"name": "Fog", "position": [0, -200],
     "components": [{"type": "UiRect", "sizeDelta": [200, 50]}, {"type": "Image"},
                    {"type": "Toggle", "isOn": true, "navigation": {"up": "Main Canvas/News", "down": "Main Canvas/Volume"},
                     "onValueChanged": [{"target": "Menu", "method": "ShowNews"}, {"target": "Menu", "method": "Ping"}]}]},
    {"name": "Volume", "position": [0, -300],
     "components": [{"type": "UiRect", "sizeDelta": [400, 40]}, {"type": "Image"},
                    {"type": "Slider", "maxValue": 100, "value": 80.4, "wholeNumbers": true,
                     "navigation": {"up": "Main Canvas/Fog"},
                     "onValueChanged": {"target": "Menu", "method": "ChangeWorld"}}]}
  ]},
  {"name": "EventSystem", "components": [{"type": "EventSystem", "firstSelected": "Main Canvas/Level 3"}]}
]})";

// The base constructor has already put its own canvas and event system into the same engine, so
// this scene loads beside them. Its canvas is called "Main Canvas", which keeps lookups by that
// name apart from the fixture's "Canvas".
class SceneMenu : public UiFixture {
protected:
    MenuProbe* probe = nullptr;
    void SetUp() override {
        // The JSON comes from the string above; the path is only the label passed along with it.
        engine.buildFromData(Json::parse(kMenu), "scenes/Menu.json");
        events->setEnabled(false);  // the scene brings its own event system
        probe = require(engine, "Menu").getComponent<MenuProbe>();
        ASSERT_NE(probe, nullptr);
        // The first test reads the selection before it sends any input, so the scene's
        // "firstSelected" must have taken effect by the end of this frame.
        frame();
    }
};

}  // namespace

// Walks down the column by its links, submitting at each stop: Level 3 gives two calls, World 2
// one and News two, in the order the file lists them. Fog is never reached. The float prints as
// 2.500000 because std::to_string writes six decimals.
TEST_F(SceneMenu, SubmitCallsTheBoundMethodsWithTheirArguments) {
    EXPECT_EQ(selectedName(), "Level 3");
    submit();
    // Negative y means down, so this follows the "down" link from Level 3 to World 2. The helper
    // also releases the direction, so the next move counts as a new press.
    move({0, -1});
    submit();
    move({0, -1});
    submit();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"LoadLevel 3", "Ping", "ChangeWorld 2.500000", "ShowNews true",
                                                      "Say hello"}));
}

// A binding with no "argument" passes on the control's new value, while Ping, which takes no
// parameter, runs without it. The slider's 80.4 loads as 80 because "wholeNumbers" is set.
TEST_F(SceneMenu, ValueHandlersWithoutAnArgumentReceiveTheNewValue) {
    auto* fog = require(engine, "Fog").getComponent<Toggle>();
    auto* volume = require(engine, "Volume").getComponent<Slider>();
    EXPECT_TRUE(fog->isOn());
    EXPECT_EQ(volume->value(), 80.0f);  // loaded without a call, rounded
    EXPECT_TRUE(probe->calls.empty());
    // Fog is loaded as on, so switching it off is a real change and runs both of its handlers in
    // list order.
    fog->setIsOn(false);
    volume->setValue(55);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"ShowNews false", "Ping", "ChangeWorld 55.000000"}));
}

TEST_F(SceneMenu, ColoursAndScalingFromTheFileAreKept) {
    auto* img = require(engine, "Level 3").getComponent<Image>();
    // These components have exact binary values, so plain equality needs no tolerance. The alpha
    // of 2.5 would come back as 1 if loading limited colours to the usual range.
    EXPECT_EQ(img->color, (Color{1, 0.5f, 0.5f, 2.5f}));  // unclamped
    auto* c = require(engine, "Main Canvas").getComponent<Canvas>();
    EXPECT_EQ(c->matchWidthOrHeight, 0.5f);
    // The scene listed UiRect after Image: the listed one holds the size.
    EXPECT_EQ(require(engine, "Level 3").getComponents<UiRect>().size(), 1u);
    EXPECT_EQ(require(engine, "Level 3").getComponent<UiRect>()->sizeDelta, (Vec2{200, 50}));
}

// Eight bindings, of which seven fail for different reasons: unknown target, unknown method,
// number too big for int, text for an int, missing argument, argument for a method that takes
// none, and no target. The good one stands last, so it survives only if loading carries on past
// each failure.
TEST_F(UiFixture, BadBindingsAreLoggedWithTheFileAndObjectAndTheRestLoads) {
    // The capture must exist before the scene is built, because the errors are counted straight
    // after loading, with no frame run in between.
    testing_support::LogCapture log;
    const char* scene = R"({"objects": [
      {"name": "Menu", "components": [{"type": "UiTestProbe"}]},
      {"name": "Buttons", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bad", "components": [{"type": "Button", "onClick": [
          {"target": "Nowhere", "method": "Ping"},
          {"target": "Menu", "method": "Fly"},
          {"target": "Menu", "method": "LoadLevel", "argument": 1e20},
          {"target": "Menu", "method": "LoadLevel", "argument": "three"},
          {"target": "Menu", "method": "LoadLevel"},
          {"target": "Menu", "method": "Ping", "argument": 4},
          {"method": "Ping"},
          {"target": "Menu", "method": "LoadLevel", "argument": 7}]}]}]}]})";
    engine.buildFromData(Json::parse(scene), "scenes/Bad.json");
    auto* b = require(engine, "Bad").getComponent<Button>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->onClick.bindings().size(), 1u);
    EXPECT_EQ(log.count(eng::LogKind::Error), 7u);
    EXPECT_TRUE(log.contains("Handler target \"Nowhere\" of \"Ping\" not found in scenes/Bad.json, object \"Bad\""));
    EXPECT_TRUE(log.contains("No method \"Fly\""));
    // 1e20 is far beyond the int maximum of 2147483647, so it has to be refused rather than
    // converted. The message prints the parsed number, hence "1e+20" and not the file's spelling.
    EXPECT_TRUE(log.contains("Bad argument 1e+20 for method \"LoadLevel\""));
    b->press();
    EXPECT_EQ(require(engine, "Menu").getComponent<MenuProbe>()->calls, (std::vector<std::string>{"LoadLevel 7"}));
}

// The throwing handler is added first on purpose: the counter can only reach 1 if the exception is
// caught around that one handler and the loop goes on.
TEST_F(UiFixture, AThrowingHandlerCostsOneLogLineAndTheOthersStillRun) {
    testing_support::LogCapture log;
    auto& b = addControl<Button>("Exit Button", {0, 0});
    int after = 0;
    b.onClick.add([] { throw std::runtime_error("no quitting in tests"); });
    b.onClick.add([&] { ++after; });
    b.press();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(log.count(eng::LogKind::Exception), 1u);
    EXPECT_TRUE(log.contains("no quitting in tests"));
}

// Each call sets the opposite value, which is again a change and calls the handler from within
// itself: true, false, true and so on. Without a depth limit this would recurse until the stack
// ran out.
TEST_F(UiFixture, AHandlerThatKeepsChangingItsOwnControlIsCutOff) {
    testing_support::LogCapture log;
    auto& t = addControl<Toggle>("Flip", {0, 0});
    int calls = 0;
    t.onValueChanged.add([&](bool v) {
        ++calls;
        t.setIsOn(!v);
    });
    t.setIsOn(true);
    // An upper bound, so a lower limit would pass too. Zero calls would also satisfy it; the log
    // check below is what shows that the nesting really happened.
    EXPECT_LE(calls, 8);
    EXPECT_EQ(log.count("nested too deeply"), 1u);
}

// Both the link and the handler target are written as paths under "Menu/Row", and the copy has the
// same names. The test therefore compares pointers and looks at both probes to tell which row was
// reached.
TEST_F(UiFixture, ALiveCopyKeepsBindingsAndLinksInsideTheCopiedTree) {
    const char* scene = R"({"objects": [
      {"name": "Menu", "components": [{"type": "Canvas"}], "children": [
        {"name": "Row", "components": [{"type": "UiTestProbe"}], "children": [
          {"name": "Left", "components": [{"type": "Image"}, {"type": "Button",
             "navigation": {"right": "Menu/Row/Right"},
             "onClick": {"target": "Menu/Row", "method": "LoadLevel", "argument": 4}}]},
          {"name": "Right", "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]})";
    engine.buildFromData(Json::parse(scene), "scenes/Rows.json");
    Object& row = *require(engine, "Menu").findChild("Row");
    // Passing the root as parent places the copy beside the original row, under the same canvas
    // object.
    Object* copy = engine.instantiate(row, &row.root());
    ASSERT_NE(copy, nullptr);
    auto* left = copy->findChild("Left")->getComponent<Button>();
    EXPECT_EQ(left->navigation().right.get(), copy->findChild("Right")->getComponent<Button>());
    // The target is the row itself, the root of what was copied, so the call must land on the
    // copy's probe with its argument 4, leaving the original's list empty.
    left->press();
    EXPECT_EQ(copy->getComponent<ui_test::MenuProbe>()->calls, (std::vector<std::string>{"LoadLevel 4"}));
    EXPECT_TRUE(row.getComponent<ui_test::MenuProbe>()->calls.empty());
}

TEST_F(UiFixture, EveryControlReadsItsDesignerFieldsFromTheSceneFile) {
    testing_support::LogCapture log;
    const char* scene = R"({"objects": [
      {"name": "Settings", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080],
                                            "scaleWithScreenSize": false, "sortingOrder": 2}], "children": [
        {"name": "Resolution Dropdown", "components": [
          {"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [-40, 40],
           "anchoredPosition": [0, -20]},
          {"type": "Image", "sprite": "hud/button", "raycastTarget": true},
          {"type": "Dropdown", "options": ["800 x 600", "1280 x 720"], "value": 1, "itemHeight": 30,
           "captionText": {"ref": "Settings/Resolution Dropdown/Label", "type": "Text"},
           "interactable": false, "colors": {"disabled": [0.5, 0.5, 0.5, 0.25]}}],
         "children": [{"name": "Label", "components": [
           {"type": "Text", "text": "Ünïcode ✓", "fontSize": 30, "alignment": "middleCenter", "wrap": false,
            "color": [0, 0, 0, 1], "font": "DejaVuSans"}]}]},
        {"name": "List", "components": [{"type": "ScrollView", "movementType": "clamped", "elasticity": 0.2,
                                          "horizontal": false, "content": "Settings/List/Content"},
                                         {"type": "PointerEvents"}],
         "children": [{"name": "Content", "components": [{"type": "UiRect", "clipChildren": true}]}]},
        {"name": "Bad Text", "components": [{"type": "Text", "alignment": "centre"}]}]},
      {"name": "EventSystem", "components": [{"type": "EventSystem", "sendNavigationEvents": false,
                                               "repeatDelay": 0.4, "repeatRate": 0.05}]}]})";
    engine.buildFromData(Json::parse(scene), "scenes/Settings.json");
    // The single expected error belongs to "Bad Text", whose "centre" is no known alignment. Any
    // other rejected field would raise the count, and the captured texts are then printed.
    EXPECT_EQ(log.count(eng::LogKind::Error), 1u) << testing::PrintToString(log.texts());
    EXPECT_TRUE(log.contains("Bad value for field \"alignment\" of Text in scenes/Settings.json, object \"Bad Text\""));

    Object& dd = require(engine, "Resolution Dropdown");
    auto* d = dd.getComponent<Dropdown>();
    EXPECT_EQ(d->options, (std::vector<std::string>{"800 x 600", "1280 x 720"}));
    EXPECT_EQ(d->value(), 1);
    EXPECT_FALSE(d->interactable());
    EXPECT_EQ(d->colors.disabled, (Color{0.5f, 0.5f, 0.5f, 0.25f}));
    // The reference names a child that the file declares after the drop-down's own components, so
    // it must resolve although its target comes later.
    EXPECT_EQ(d->captionText.get(), dd.findChild("Label")->getComponent<Text>());
    EXPECT_EQ(dd.getComponent<UiRect>()->anchoredPosition(), (Vec2{0, -20}));
    auto* label = dd.findChild("Label")->getComponent<Text>();
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(label->text, "Ünïcode ✓");
    EXPECT_FALSE(label->wrap);
    auto* sv = require(engine, "List").getComponent<ScrollView>();
    EXPECT_EQ(sv->movementType, MovementType::Clamped);
    EXPECT_FALSE(sv->horizontal);
    EXPECT_EQ(sv->content.get(), require(engine, "Content").getComponent<UiRect>());
    auto* es = engine.findAll("EventSystem").back()->getComponent<EventSystem>();  // the scene's, not the fixture's
    EXPECT_FALSE(es->sendNavigationEvents);
    EXPECT_FLOAT_EQ(es->repeatRate, 0.05f);
    auto* c = require(engine, "Settings").getComponent<Canvas>();
    EXPECT_FALSE(c->scaleWithScreenSize);
    EXPECT_EQ(c->sortingOrder, 2);

    // Without scaling a canvas is one unit per pixel; the stretched drop-down spans the width.
    frame();
    // The window is the fixture's 1280x720, so the scene's reference resolution of 1920x1080 must
    // have no influence here.
    EXPECT_EQ(c->size(), (Vec2{1280, 720}));
    // The anchors run from 0 to 1 across, so the width is the canvas width plus sizeDelta.x: 1280
    // - 40 = 1240.
    EXPECT_EQ(dd.getComponent<UiRect>()->rect().width, 1240.0f);
}
