// Focus navigation and the event system: explicit links, what cannot take the focus, held
// directions with repeat, submit and cancel, and switching navigation events off.
#include "tests/ui/ui_fixture.h"

using namespace eng;
using namespace eng::ui;
using ui_test::UiFixture;

namespace {

// A column of buttons linked up and down, each click counted.
class MenuColumn : public UiFixture {
protected:
    std::vector<Button*> buttons;
    std::vector<int> clicks;

    void build(int n) {
        clicks.assign(static_cast<size_t>(n), 0);
        for (int i = 0; i < n; ++i) {
            auto& b = addControl<Button>("Button " + std::to_string(i), {0, 200.0f - 60.0f * static_cast<float>(i)});
            b.onClick.add([this, i] { ++clicks[static_cast<size_t>(i)]; });
            buttons.push_back(&b);
        }
        for (int i = 0; i < n; ++i) {
            Navigation nav;
            if (i > 0) nav.up = buttons[static_cast<size_t>(i - 1)];
            if (i + 1 < n) nav.down = buttons[static_cast<size_t>(i + 1)];
            buttons[static_cast<size_t>(i)]->setNavigation(nav);
        }
        buttons[0]->select();
    }
};

class Navigation4 : public MenuColumn {
protected:
    void SetUp() override { build(4); }
};

}  // namespace

TEST_F(Navigation4, MovesAlongExplicitLinksAndStopsWhereTheFocusCannotGo) {
    EXPECT_EQ(selectedName(), "Button 0");
    move({0, 1});  // no "up" link from the first button
    EXPECT_EQ(selectedName(), "Button 0");
    move({0, -1});
    EXPECT_EQ(selectedName(), "Button 1");

    // A control that is not interactable is not skipped over: the focus stays.
    buttons[2]->setInteractable(false);
    move({0, -1});
    EXPECT_EQ(selectedName(), "Button 1");
    buttons[2]->setInteractable(true);
    move({0, -1});
    EXPECT_EQ(selectedName(), "Button 2");

    // Nor is an inactive one, or a disabled one.
    buttons[3]->object().setActive(false);
    move({0, -1});
    EXPECT_EQ(selectedName(), "Button 2");
    buttons[3]->object().setActive(true);
    buttons[3]->setEnabled(false);
    move({0, -1});
    EXPECT_EQ(selectedName(), "Button 2");
    buttons[3]->setEnabled(true);
    move({0, -1});
    EXPECT_EQ(selectedName(), "Button 3");

    // Left and right have no links here; a link set later, copied as a value, is followed.
    move({1, 0});
    EXPECT_EQ(selectedName(), "Button 3");
    Navigation nav = buttons[3]->navigation();
    nav.right = buttons[0];
    buttons[3]->setNavigation(nav);
    move({1, 0});
    EXPECT_EQ(selectedName(), "Button 0");
    EXPECT_EQ(buttons[3]->navigation().down, nullptr);
}

TEST_F(Navigation4, NavigationModeNoneIgnoresTheLinks) {
    Navigation nav = buttons[0]->navigation();
    nav.mode = Navigation::Mode::None;
    buttons[0]->setNavigation(nav);
    move({0, -1});
    EXPECT_EQ(selectedName(), "Button 0");
}

TEST_F(Navigation4, ControlsThatCannotTakeTheFocusRefuseSelection) {
    buttons[1]->setInteractable(false);
    EXPECT_FALSE(events->setSelected(&buttons[1]->object()));
    EXPECT_EQ(selectedName(), "Button 0");
    buttons[2]->object().setActive(false);
    buttons[2]->select();
    EXPECT_EQ(selectedName(), "Button 0");
    // An object without a control may hold the selection; null clears it.
    Object& plain = engine.createObject("Plain", canvasObject);
    EXPECT_TRUE(events->setSelected(&plain));
    EXPECT_EQ(selectedName(), "Plain");
    EXPECT_TRUE(events->setSelected(nullptr));
    EXPECT_EQ(events->selected(), nullptr);
}

TEST_F(Navigation4, SubmitClicksTheSelectedButtonOnlyWhenItIsInteractable) {
    move({0, -1});
    submit();
    EXPECT_EQ(clicks, (std::vector<int>{0, 1, 0, 0}));
    buttons[1]->setInteractable(false);
    submit();
    EXPECT_EQ(clicks, (std::vector<int>{0, 1, 0, 0}));
}

TEST_F(Navigation4, NavigationEventsOffStopMoveSubmitAndCancelButNotPointerClicks) {
    int cancels = 0;
    class CancelProbe : public Behaviour, public CancelHandler {
    public:
        int* count = nullptr;
        void onCancel() override { ++*count; }
    };
    buttons[0]->object().addComponent<CancelProbe>().count = &cancels;

    events->sendNavigationEvents = false;
    move({0, -1});
    submit();
    cancel();
    EXPECT_EQ(selectedName(), "Button 0");
    EXPECT_EQ(clicks, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(cancels, 0);

    click(screenAt({0, 200 - 60 * 2}));  // on button 2
    EXPECT_EQ(clicks, (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(selectedName(), "Button 2");  // a click also selects

    events->sendNavigationEvents = true;
    move({0, -1});
    EXPECT_EQ(selectedName(), "Button 3");
    submit();
    EXPECT_EQ(clicks, (std::vector<int>{0, 0, 1, 1}));
    buttons[3]->object().addComponent<CancelProbe>().count = &cancels;
    cancel();
    EXPECT_EQ(cancels, 1);
}

namespace {
class Navigation8 : public MenuColumn {
protected:
    void SetUp() override { build(8); }
};
}  // namespace

TEST_F(Navigation8, AHeldDirectionRepeatsAfterTheDelayAtTheRate) {
    // 60 frames per second: the first move at once, the next after 0.5 s (30 frames), then
    // every 0.1 s (6 frames), on real time so a paused game still navigates.
    engine.time().setTimeScale(0.0f);
    std::vector<int> changedAt;
    std::string last = selectedName();
    input->next.move = {0, -0.9f};
    for (int f = 0; f < 50; ++f) {
        frame();
        if (selectedName() != last) changedAt.push_back(f);
        last = selectedName();
    }
    EXPECT_EQ(changedAt, (std::vector<int>{0, 30, 36, 42, 48}));

    // Letting go and pressing again moves at once; the stick below the dead zone is no press.
    input->next.move = {0, -0.3f};
    frame();
    EXPECT_EQ(selectedName(), "Button 5");
    input->next.move = {0, 1};
    frame();
    EXPECT_EQ(selectedName(), "Button 4");
    input->next.move = {};
    frame();
    input->next.move = {0, 1};
    frame();
    EXPECT_EQ(selectedName(), "Button 3");
}

TEST(MoveDirection, DominantAxisOutsideTheDeadZone) {
    struct Case {
        Vec2 move;
        MoveDirection expected;
    } cases[] = {
        {{0, 0}, MoveDirection::None},         {{0.49f, -0.49f}, MoveDirection::None},
        {{1, 0}, MoveDirection::Right},        {{-1, 0}, MoveDirection::Left},
        {{0, 1}, MoveDirection::Up},           {{0, -1}, MoveDirection::Down},
        {{0.6f, 0.9f}, MoveDirection::Up},     {{-0.7f, 0.7f}, MoveDirection::Left},
        {{NAN, 1}, MoveDirection::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(moveDirectionOf(c.move, 0.5f), c.expected) << c.move.x << ", " << c.move.y;
}
