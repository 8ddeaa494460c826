// Buttons, toggles, sliders, drop-downs, scroll views and pointer handlers: what their
// handlers receive and when.
#include "tests/ui/ui_fixture.h"

using namespace eng;
using namespace eng::ui;
using ui_test::UiFixture;

namespace {
// Drives real controls through scripted input and checks what reaches their handlers. Each test
// builds its controls on the fixture's canvas with addControl, attaches lambdas that count or
// record calls, then feeds presses, moves and submits and compares the record. Positions are
// canvas units measured from the centre, which screenAt turns into window pixels, so (10, 0)
// becomes x = 650. Scripted pointer input takes effect when a frame runs, so the tests that press
// and release by hand run a frame after each step.
class Controls : public UiFixture {};
}  // namespace

TEST_F(Controls, AButtonThatIsNotInteractableOrDisabledIgnoresClicks) {
    auto& b = addControl<Button>("Play", {0, 0});
    int clicks = 0;
    b.onClick.add([&] { ++clicks; });
    click(screenAt({90, 20}));  // inside, near the corner
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(selectedName(), "Play");
    // The first click left "Play" selected. Without clearing that, the check after the disabled
    // click could not tell an old selection from a new one.
    events->setSelected(nullptr);
    b.setInteractable(false);
    click(screenAt({0, 0}));
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(selectedName(), "Play") << "a click on a disabled button selected it";
    b.setInteractable(true);
    b.setEnabled(false);
    click(screenAt({0, 0}));
    EXPECT_EQ(clicks, 1);
    b.setEnabled(true);
    // The button's right edge lies between x = 90, which hit above, and x = 101, which must miss.
    click(screenAt({101, 0}));  // just outside
    EXPECT_EQ(clicks, 1);
    click(screenAt({0, 0}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(Controls, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
    auto& a = addControl<Button>("A", {0, 100});
    auto& b = addControl<Button>("B", {0, -100});
    int ca = 0, cb = 0;
    a.onClick.add([&] { ++ca; });
    b.onClick.add([&] { ++cb; });
    input->pointerDown(screenAt({0, 100}));
    frame();
    input->pointerUp(screenAt({0, -100}));
    frame();
    // Both counters only go up, so a zero sum means that neither the pressed nor the released
    // button was clicked.
    EXPECT_EQ(ca + cb, 0);
}

TEST_F(Controls, PointerEventsGoToTheTopmostGraphicOnly) {
    auto& below = addControl<Button>("Below", {0, 0});
    auto& above = addControl<Button>("Above", {50, 0});  // later sibling: drawn over
    int cBelow = 0, cAbove = 0;
    below.onClick.add([&] { ++cBelow; });
    above.onClick.add([&] { ++cAbove; });
    click(screenAt({40, 0}));  // where they overlap
    EXPECT_EQ(cAbove, 1);
    EXPECT_EQ(cBelow, 0);

    // A canvas sorted higher covers this one; its hidden-by-scale panel does not.
    Object& overlayRoot = engine.createObject("Overlay");
    // Sibling order decides only within one canvas; here the higher sortingOrder must put the
    // whole overlay in front of "Above".
    overlayRoot.addComponent<Canvas>().sortingOrder = 5;
    auto& cover = addControl<Button>("Cover", {0, 0}, {400, 400}, &overlayRoot);
    int cCover = 0;
    cover.onClick.add([&] { ++cCover; });
    // At zero scale the cover has no area to hit, so the click falls through to "Above" on the
    // lower canvas.
    cover.transform().setLocalScale({0, 0, 1});
    click(screenAt({40, 0}));
    EXPECT_EQ(cAbove, 2);
    cover.transform().setLocalScale({1, 1, 1});
    click(screenAt({40, 0}));
    EXPECT_EQ(cCover, 1);
    EXPECT_EQ(cAbove, 2);
    // A disabled image is not hit either.
    cover.object().getComponent<Image>()->setEnabled(false);
    click(screenAt({40, 0}));
    EXPECT_EQ(cAbove, 3);
}

TEST_F(Controls, PointerDownAndUpHandlersOnAnyUiObject) {
    Object& o = engine.createObject("Jump Area", canvasObject);
    requireRect(o).sizeDelta = {300, 300};
    o.addComponent<Image>();
    auto& pe = o.addComponent<PointerEvents>();
    std::vector<std::string> log;
    pe.onPointerDownActions.add([&] { log.push_back("down"); });
    pe.onPointerUpActions.add([&] { log.push_back("up"); });
    // A child text over the area passes the press on to the first parent that handles it.
    Object& label = engine.createObject("Label", &o);
    requireRect(label).sizeDelta = {100, 40};
    label.addComponent<Text>().text = "Jump";

    // The centre lies under both the label and the area. The text is hit first but has no handler,
    // so the press climbs to the parent's PointerEvents.
    input->pointerDown(screenAt({0, 0}));
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"down"}));
    frame(3);  // held
    input->pointerUp(screenAt({500, 300}));  // released elsewhere: still the pressed object's up
    frame();
    // Exactly two entries also show that the three held frames did not repeat "down".
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
}

TEST_F(Controls, AToggleCallsItsHandlerOnlyWhenTheValueChanges) {
    auto& t = addControl<Toggle>("Mute Toggle", {0, 0});
    std::vector<bool> calls;
    t.onValueChanged.add([&](bool v) { calls.push_back(v); });
    t.setIsOn(false);
    EXPECT_TRUE(calls.empty());
    t.setIsOn(true);
    t.setIsOn(true);
    EXPECT_EQ(calls, (std::vector<bool>{true}));
    // Switches the toggle off silently. The click that follows therefore turns it on and records a
    // second true.
    t.setIsOnWithoutNotify(false);
    EXPECT_EQ(calls.size(), 1u);
    click(screenAt({0, 0}));
    EXPECT_EQ(calls, (std::vector<bool>{true, true}));
    t.select();
    submit();
    EXPECT_EQ(calls, (std::vector<bool>{true, true, false}));
    t.setInteractable(false);
    submit();
    click(screenAt({0, 0}));
    EXPECT_EQ(calls.size(), 3u);
    // The third call left the toggle off, and neither the submit nor the click on the
    // non-interactable toggle may flip it.
    EXPECT_FALSE(t.isOn());
}

TEST_F(Controls, AToggleShowsItsCheckmarkWhileOn) {
    auto& t = addControl<Toggle>("Fog Toggle", {0, 0});
    Object& mark = engine.createObject("Checkmark", &t.object());
    auto& img = mark.addComponent<Image>();
    t.checkmark = &img;
    t.setIsOn(true);
    EXPECT_TRUE(img.enabled());
    // Only the image component is switched off; the checkmark object itself is left alone.
    t.setIsOn(false);
    EXPECT_FALSE(img.enabled());
}

TEST_F(Controls, ASliderClampsAndRoundsAndCallsOnChangeOnly) {
    auto& s = addControl<Slider>("Volume", {0, 0}, {400, 40});
    std::vector<float> calls;
    s.onValueChanged.add([&](float v) { calls.push_back(v); });
    // The handler is already attached here, yet the recorded list starts at 50: changing the limit
    // or the rounding makes no call while the value stays the same.
    s.setMaxValue(100);
    s.setWholeNumbers(true);
    struct Case {
        float set;
        float expected;
    } cases[] = {{50, 50}, {150, 100}, {-3, 0}, {2.5f, 2}, {3.5f, 4}, {99.5f, 100}, {41.2f, 41}, {NAN, 41}, {INFINITY, 41}};
    // Values are clamped to 0..100 and ties round to the even neighbour: 2.5 gives 2, 3.5 gives 4
    // and 99.5 gives 100. NAN and INFINITY are refused, not clamped, so the value stays at 41.
    for (const Case& c : cases) {
        s.setValue(c.set);
        EXPECT_EQ(s.value(), c.expected) << "set " << c.set;
    }
    // Nine sets but seven calls, because the two non-finite ones changed nothing.
    EXPECT_EQ(calls, (std::vector<float>{50, 100, 0, 2, 4, 100, 41}));

    calls.clear();
    s.setValue(41.4f);  // rounds to the current value: no call
    EXPECT_TRUE(calls.empty());

    // Fractions between 1 and 5, then a reversed range.
    s.setWholeNumbers(false);
    s.setMinValue(1);
    s.setMaxValue(5);
    // Nothing was set here: lowering the maximum to 5 pulled the old value of 41 down with it.
    EXPECT_EQ(s.value(), 5.0f);
    s.setValue(2.25f);
    EXPECT_EQ(s.value(), 2.25f);
    s.setMinValue(10);
    s.setMaxValue(0);
    s.setValue(12);
    // With minimum 10 and maximum 0 the valid range is still 0..10, so 12 is clamped to 10. That
    // is the minimum end, hence the normalised value (10 - 10) / (0 - 10) = 0.
    EXPECT_EQ(s.value(), 10.0f);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.0f);
}

TEST_F(Controls, ASelectedSliderMovesWithLeftAndRightAndNavigatesUpAndDown) {
    auto& s = addControl<Slider>("Cat Light Accuracy Slider", {0, 0}, {400, 40});
    auto& below = addControl<Button>("Apply Button", {0, -100});
    s.setMinValue(1);
    s.setMaxValue(5);
    s.setWholeNumbers(true);
    s.setValue(3);
    Navigation nav;
    nav.down = &below;
    s.setNavigation(nav);
    s.select();
    move({1, 0});
    EXPECT_EQ(s.value(), 4.0f);
    move({1, 0});
    // One step more than the range allows: 3 goes to 4, then 5, and this move has to stay at 5
    // without passing the focus on.
    move({1, 0});
    EXPECT_EQ(s.value(), 5.0f);
    move({-1, 0});
    EXPECT_EQ(s.value(), 4.0f);
    EXPECT_EQ(selectedName(), "Cat Light Accuracy Slider");
    s.setInteractable(false);
    move({-1, 0});
    EXPECT_EQ(s.value(), 4.0f);
    // A slider that is not interactable ignores left and right, but its navigation links still
    // work, so the focus is not trapped on it.
    move({0, -1});
    EXPECT_EQ(selectedName(), "Apply Button");
}

TEST_F(Controls, ASliderFollowsThePointerAndPlacesItsHandle) {
    auto& s = addControl<Slider>("Music Volume Slider", {0, 0}, {400, 40});
    Object& handle = engine.createObject("Handle", &s.object());
    auto& hr = requireRect(handle);
    s.handleRect = &hr;
    s.setMaxValue(100);
    // The slider spans x = -200..200, so -100 is (-100 + 200) / 400 = 0.25 of the way, or 25 out
    // of 100.
    input->pointerDown(screenAt({-100, 0}));  // a quarter along
    frame();
    EXPECT_FLOAT_EQ(s.value(), 25.0f);
    input->next.pointer = screenAt({100, 0});  // dragged to three quarters
    frame(2);
    EXPECT_FLOAT_EQ(s.value(), 75.0f);
    input->pointerUp(screenAt({300, 0}));  // released beyond the end
    frame();
    // The release point is not applied as a last drag; if it were, x = 300 would have clamped the
    // value to 100.
    EXPECT_FLOAT_EQ(s.value(), 75.0f);
    // The handle is placed by its anchor, as a fraction of its parent's width, so it needs no
    // pixel position.
    EXPECT_FLOAT_EQ(hr.anchorMin.x, 0.75f);
}

TEST_F(Controls, ADropdownOpensOnSubmitAndChoosesByNavigation) {
    auto& d = addControl<Dropdown>("Resolution Dropdown", {0, 200}, {300, 40});
    Object& cap = engine.createObject("Label", &d.object());
    auto& caption = cap.addComponent<Text>();
    d.captionText = &caption;
    d.options = {"1280 x 720", "1600 x 900", "1920 x 1080"};
    std::vector<int> calls;
    d.onValueChanged.add([&](int v) { calls.push_back(v); });
    // The value is already 0, so no call is made, but the caption is still filled in from the
    // options.
    d.setValue(0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(caption.text, "1280 x 720");

    d.select();
    submit();
    ASSERT_TRUE(d.isOpen());
    // Opening moves the focus to the item of the current value, so two moves down from item 0
    // reach item 2.
    EXPECT_EQ(selectedName(), "Item 0: 1280 x 720");
    move({0, -1});
    move({0, -1});
    submit();
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(d.value(), 2);
    EXPECT_EQ(caption.text, "1920 x 1080");
    EXPECT_EQ(calls, (std::vector<int>{2}));
    // Closing hands the focus back to the drop-down; the submits below rely on this to open it
    // again.
    EXPECT_EQ(selectedName(), "Resolution Dropdown");

    // Cancel closes without a change; choosing the current option calls nothing.
    submit();
    cancel();
    EXPECT_FALSE(d.isOpen());
    // The first submit opens the list and the second picks the item in focus, which is the current
    // value.
    submit();
    submit();
    EXPECT_EQ(calls, (std::vector<int>{2}));
    // Values beyond the options are kept in range.
    d.setValue(40);
    EXPECT_EQ(d.value(), 2);
    d.setValue(-1);
    EXPECT_EQ(d.value(), 0);
    // Setting 40 was clamped to 2, already the value, and made no call; -1 was clamped to 0, a
    // real change.
    EXPECT_EQ(calls, (std::vector<int>{2, 0}));
}

TEST_F(Controls, ADropdownOpensOnAClickAndClosesOnAClickBesideIt) {
    auto& d = addControl<Dropdown>("Dropdown", {0, 200}, {300, 40});
    d.options = {"Low", "High"};
    std::vector<int> calls;
    d.onValueChanged.add([&](int v) { calls.push_back(v); });
    click(screenAt({0, 200}));
    ASSERT_TRUE(d.isOpen());
    click(screenAt({-500, -300}));
    EXPECT_FALSE(d.isOpen());
    frame();
    click(screenAt({0, 200}));
    ASSERT_TRUE(d.isOpen());
    // The list hangs below the drop-down: item 1 is 40 to 80 units under its bottom edge.
    click(screenAt({0, 200 - 20 - 60}));
    EXPECT_FALSE(d.isOpen());
    // A single entry also shows that the earlier click beside the list chose nothing.
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST_F(Controls, AScrollViewMapsItsNormalisedPositionAndSpringsBack) {
    auto& sv = addControl<ScrollView>("Level List", {0, 0}, {400, 300});
    Object& content = engine.createObject("Content", &sv.object());
    auto& cr = requireRect(content);
    // With anchor and pivot both at the top centre, anchoredPosition().y reads directly as the
    // distance scrolled down, from 0 to 600.
    cr.anchorMin = cr.anchorMax = {0.5f, 1.0f};
    cr.pivot = {0.5f, 1.0f};
    cr.sizeDelta = {400, 900};  // 600 units more than the view
    sv.content = &cr;
    sv.horizontal = false;
    frame();
    EXPECT_FLOAT_EQ(sv.verticalNormalizedPosition(), 1.0f);  // top edges together
    sv.setVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(cr.anchoredPosition().y, 600.0f);
    sv.setVerticalNormalizedPosition(0.25f);
    // Position 1 is the top and 0 the bottom, so 0.25 gives (1 - 0.25) * 600 = 450.
    EXPECT_NEAR(cr.anchoredPosition().y, 450.0f, 1e-3f);
    EXPECT_NEAR(sv.verticalNormalizedPosition(), 0.25f, 1e-5f);

    // Dragged 100 past the top, the content gives way less than the pointer moves ...
    sv.setVerticalNormalizedPosition(1.0f);
    input->pointerDown(screenAt({0, 0}));
    frame();
    input->next.pointer = screenAt({0, -50});
    frame();
    input->next.pointer = screenAt({0, -100});
    frame();
    float pulled = cr.anchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -100.0f);
    // ... and springs back once let go.
    input->pointerUp(screenAt({0, -100}));
    frame(60);
    EXPECT_NEAR(cr.anchoredPosition().y, 0.0f, 1e-3f);

    // Clamped movement never leaves the range.
    sv.movementType = MovementType::Clamped;
    input->pointerDown(screenAt({0, 0}));
    frame();
    input->next.pointer = screenAt({0, -100});
    frame(2);
    // Checked while the pointer is still held, so a spring back after release cannot be what
    // brings it to 0.
    EXPECT_NEAR(cr.anchoredPosition().y, 0.0f, 1e-3f);
    input->pointerUp(screenAt({0, -100}));
    frame();
}

TEST_F(Controls, AScrollViewHidesAndIgnoresContentOutsideItsViewport) {
    auto& sv = addControl<ScrollView>("News", {0, 0}, {400, 300});
    Object& content = engine.createObject("Content", &sv.object());
    requireRect(content).sizeDelta = {400, 900};
    // The content reaches 450 above its centre and holds the button at 375..425, but the view ends
    // at 150.
    auto& b = addControl<Button>("Far Button", {0, 400}, {200, 50}, &content);
    sv.content = &requireRect(content);
    int clicks = 0;
    b.onClick.add([&] { ++clicks; });
    frame();
    click(screenAt({0, 400}));  // the button lies above the viewport
    EXPECT_EQ(clicks, 0);
}

namespace {
// A derived scroll view that takes over move events, as keyboard-driven lists do.
class KeyScroll : public ScrollView {
public:
    std::vector<std::string> seen;
    // Records the direction without calling the base class, so ScrollView's own move handling does
    // not run.
    void onMove(MoveEvent& e) override { seen.push_back(moveDirectionName(e.direction)); }
    // The position arrives in window pixels. The cast to int keeps decimals out of the recorded
    // string.
    void onPointerClick(PointerEvent& e) override { seen.push_back("click at " + std::to_string(static_cast<int>(e.position.x))); }
};
}  // namespace

TEST_F(Controls, AScrollViewSubclassReceivesMovesAndClicks) {
    auto& ks = addControl<KeyScroll>("Scroll", {0, 0}, {400, 300});
    events->setSelected(&ks.object());
    move({0, -1});
    click(screenAt({10, 0}));
    EXPECT_EQ(ks.seen, (std::vector<std::string>{"Down", "click at 650"}));
    EXPECT_NE(ks.seen.back().find("650"), std::string::npos);
}
