// The UI reads the input layer: arrows and the controller's "Move" and "Vertical" axes navigate,
// Return and joystick button 0 submit, Escape and joystick button 1 cancel, the left mouse button
// clicks.
#include "engine/input/input.h"
#include "tests/ui/ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

class DeviceMenu : public ::testing::Test {
protected:
    Engine engine{testing_support::testConfig()};
    Input* in = nullptr;
    std::vector<Button*> buttons;
    std::vector<std::string> log;

    void SetUp() override {
        ui_test::registerTestTypes();
        in = &engine.addModule<Input>(engine, InputConfig{false});
        auto& ui = engine.addModule<UiModule>(engine);
        ui.setScreenSize({1280, 720});
        Object& co = engine.createObject("Canvas");
        co.addComponent<Canvas>();
        engine.createObject("EventSystem").addComponent<EventSystem>();
        // A 2x2 grid: Start (top left), Options (top right), Extras, Quit.
        const char* names[] = {"Start", "Options", "Extras", "Quit"};
        for (int i = 0; i < 4; ++i) {
            Object& o = engine.createObject(names[i], &co);
            auto& r = requireRect(o);
            r.sizeDelta = {200, 50};
            r.setAnchoredPosition({i % 2 == 0 ? -150.0f : 150.0f, i < 2 ? 50.0f : -50.0f});
            o.addComponent<ui::Image>();
            auto& b = o.addComponent<Button>();
            b.onClick.add([this, n = std::string(names[i])] { log.push_back("click " + n); });
            buttons.push_back(&b);
        }
        auto link = [&](int i, int up, int down, int left, int right) {
            Navigation n;
            if (up >= 0) n.up = buttons[static_cast<size_t>(up)];
            if (down >= 0) n.down = buttons[static_cast<size_t>(down)];
            if (left >= 0) n.left = buttons[static_cast<size_t>(left)];
            if (right >= 0) n.right = buttons[static_cast<size_t>(right)];
            buttons[static_cast<size_t>(i)]->setNavigation(n);
        };
        link(0, -1, 2, -1, 1);
        link(1, -1, 3, 0, -1);
        link(2, 0, -1, -1, 3);
        link(3, 1, -1, 2, -1);
        buttons[0]->select();
    }

    void play(InputFrame f) {
        in->script().push(std::move(f));
        engine.runFrame();
    }
    std::string selected() {
        Object* o = EventSystem::find(engine)->selected();
        return o ? o->name() : "(none)";
    }
};

}  // namespace

TEST_F(DeviceMenu, KeysAndControllerNavigateAndSubmit) {
    play(InputFrame().press(Key::DownArrow));
    EXPECT_EQ(selected(), "Extras");
    play(InputFrame().release(Key::DownArrow).press(Key::RightArrow));
    EXPECT_EQ(selected(), "Quit");
    play(InputFrame().release(Key::RightArrow).press(Key::Return));
    EXPECT_EQ(log, (std::vector<std::string>{"click Quit"}));
    play(InputFrame().release(Key::Return).press(Key::UpArrow));
    EXPECT_EQ(selected(), "Options");
    play(InputFrame().release(Key::UpArrow).setStick(-1.0f));  // the stick's x through "Move"
    EXPECT_EQ(selected(), "Start");
    play(InputFrame().setStick(0.0f).pressButton(Input::kSubmitButton));
    EXPECT_EQ(log, (std::vector<std::string>{"click Quit", "click Start"}));
}

TEST_F(DeviceMenu, StickAndDpadYFollowTheUpAndDownLinks) {
    // Start's explicit "down" link goes to Quit, not to Extras below it: only the link is followed.
    Navigation n = buttons[0]->navigation();
    n.down = buttons[3];
    buttons[0]->setNavigation(n);
    struct Step {
        InputFrame frame;
        const char* selected;
    };
    const Step steps[] = {
        {InputFrame().setStickY(-0.3f), "Start"},               // past the input dead zone, not the UI's
        {InputFrame().setStickY(-1.0f), "Quit"},                // stick down: Start's down link
        {InputFrame().setStickY(0.0f), "Quit"},
        {InputFrame().setDpadY(1), "Options"},                  // d-pad up: Quit's up link
        {InputFrame().setDpadY(0), "Options"},
        {InputFrame().setStickY(1.0f).setDpadY(-1), "Quit"},    // the d-pad wins over the stick
        {InputFrame().setStickY(0.0f).setDpadY(0).press(Key::UpArrow), "Options"},  // arrows still work
        {InputFrame().release(Key::UpArrow).setStick(-1.0f), "Start"},
        {InputFrame().setStick(-0.2f).setStickY(-0.9f), "Quit"},  // the larger axis decides
    };
    for (const Step& s : steps) {
        play(s.frame);
        EXPECT_EQ(selected(), s.selected);
    }
}

TEST_F(DeviceMenu, TheLeftMouseButtonClicksWhereTheMouseIs) {
    // Mouse positions are window pixels from the bottom left: "Options" is at (790, 410).
    play(InputFrame().setMouse({790, 410}).pressMouse(0));
    play(InputFrame().releaseMouse(0));
    play(InputFrame().setMouse({490, 310}).pressMouse(1));  // the right button does nothing
    play(InputFrame().releaseMouse(1));
    EXPECT_EQ(log, (std::vector<std::string>{"click Options"}));
    EXPECT_EQ(selected(), "Options");
}

TEST_F(DeviceMenu, EscapeSendsCancelToTheSelectedObject) {
    class Back : public Behaviour, public CancelHandler {
    public:
        int* n = nullptr;
        void onCancel() override { ++*n; }
    };
    int cancels = 0;
    buttons[0]->object().addComponent<Back>().n = &cancels;
    play(InputFrame().press(Key::Escape));
    play(InputFrame().release(Key::Escape).pressButton(Input::kCancelButton));
    EXPECT_EQ(cancels, 2);
}
