// Frame-by-frame behaviour of the input module driven by scripted frames.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "engine/input/input.h"
#include "tests/support/harness.h"

using eng::InputFrame;
using eng::Key;

namespace {

// What one look at a key gives. The defaulted comparison lets whole vectors of these be compared
// at once, and the stream operator below makes a failed comparison readable.
struct Seen {
    bool down, up, held;
    bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Seen& s) {
    return o << "{down " << s.down << ", up " << s.up << ", held " << s.held << "}";
}

// Writes down what a behaviour sees of one key in each frame and each physics step.
class KeyProbe : public eng::Behaviour {
public:
    Key key = Key::Space;
    std::vector<Seen> frames, steps;
    // Looks the module up at each call and dereferences it unchecked, so an Input module must have
    // been added to the engine before the first frame.
    eng::Input& in() { return *engine().module<eng::Input>(); }
    Seen now() { return {in().keyDown(key), in().keyUp(key), in().keyHeld(key)}; }
    void onFrame() override { frames.push_back(now()); }
    void onStep() override { steps.push_back(now()); }
};

// An engine with scripted input and one probe. Members are initialised in the order they are
// declared, and the two references point to things made through the engine, so `engine` must stay
// the first member.
struct Rig {
    explicit Rig(double frameTime = 1.0 / 60.0)
        : engine(testing_support::testConfig(frameTime)),
          input(engine.addModule<eng::Input>(engine, eng::InputConfig{false})),
          probe(engine.createObject("Probe").addComponent<KeyProbe>()) {}
    eng::Engine engine;
    eng::Input& input;
    KeyProbe& probe;
};

}  // namespace

// Covers the edge rules in one run. The order of calls within a frame matters: press then release
// (frame 5) shows both edges and leaves the key up, while release then press (frame 7) shows both
// and leaves it held. A press of a key already held (frame 8) makes no new edge.
TEST(ScriptedInput, KeyEdgesAndHoldsAcrossFrames) {
    Rig r;
    // A reference to the module's own queue, so the frames pushed here are the ones the engine
    // plays, and empty() below shows that all eight were used.
    auto& s = r.input.script();
    s.push(InputFrame().press(Key::Space));                          // 1 pressed
    s.wait(1);                                                       // 2 still held
    s.push(InputFrame().release(Key::Space));                        // 3 released
    s.wait(1);                                                       // 4 nothing
    s.push(InputFrame().press(Key::Space).release(Key::Space));     // 5 tap within one frame
    s.push(InputFrame().press(Key::Space));                          // 6 pressed again
    s.push(InputFrame().release(Key::Space).press(Key::Space));     // 7 let go and pressed again
    s.push(InputFrame().press(Key::Space));                          // 8 a repeat press of a held key
    r.engine.runFrames(8);
    std::vector<Seen> expected = {{true, false, true},  {false, false, true}, {false, true, false},
                                  {false, false, false}, {true, true, false}, {true, false, true},
                                  {true, true, true},   {false, false, true}};
    EXPECT_EQ(r.probe.frames, expected);
    EXPECT_TRUE(s.empty());
    r.engine.runFrame();  // with the script used up, the key stays held
    EXPECT_EQ(r.probe.frames.back(), (Seen{false, false, true}));
}

TEST(ScriptedInput, EdgesHoldForEveryPhysicsStepOfTheirFrame) {
    Rig r(0.05);  // 0.05 s frames: two or three 0.02 s steps each
    r.input.script().push(InputFrame().press(Key::Space));
    r.engine.runFrames(2);
    // Two frames cover 0.1 s, about five steps of 0.02 s. With at least two steps per frame, steps
    // 0 and 1 belong to the first frame and the last step to the second, where the key is held but
    // no longer newly down.
    ASSERT_GE(r.probe.steps.size(), 4u);
    EXPECT_EQ(r.probe.steps[0], (Seen{true, false, true}));
    EXPECT_EQ(r.probe.steps[1], (Seen{true, false, true}));
    EXPECT_EQ(r.probe.steps.back(), (Seen{false, false, true}));
    EXPECT_EQ(r.probe.frames[0], (Seen{true, false, true}));
}

TEST(ScriptedInput, JoystickButtonNamesResolveToTheirRawButtons) {
    Rig r;
    // The default controller bindings: jump 0, liquid 5, steam 4, switch 1, summon 2, pause 7.
    for (int n : {0, 5, 4, 1, 2, 7, 19}) {
        r.input.script().push(InputFrame().pressButton(n));
        r.engine.runFrame();
        // Reads every button name after each single press, so a name that resolved to a
        // neighbouring button would fail as surely as one that read nothing.
        for (int m = 0; m < eng::Input::kButtonCount; ++m) {
            std::string name = "joystick button " + std::to_string(m);
            EXPECT_EQ(r.input.buttonDown(name), m == n) << name << " after pressing " << n;
            EXPECT_EQ(r.input.buttonHeld(name), m == n) << name << " after pressing " << n;
        }
        // Let go before the next number, or the earlier button would still read as held in the
        // loop above.
        r.input.script().push(InputFrame().releaseButton(n));
        r.engine.runFrame();
        EXPECT_TRUE(r.input.buttonUp("joystick button " + std::to_string(n)));
        EXPECT_FALSE(r.input.buttonHeld("joystick button " + std::to_string(n)));
    }
}

TEST(ScriptedInput, ButtonsCountOverEveryJoystick) {
    Rig r;
    // No engine frame runs in this test. frameStart is called by hand to open each new frame, so
    // the edges seen afterwards come only from the calls that follow it.
    r.input.frameStart();
    r.input.pressButton(3, 2);  // two pads, both holding button 2
    r.input.pressButton(8, 2);
    EXPECT_TRUE(r.input.buttonDown("joystick button 2"));
    r.input.frameStart();
    r.input.releaseButton(3, 2);
    // One pad lets go while the other holds on, so the same name reads as up and held at once.
    // Edges are reported per pad and the hold is taken over all pads.
    EXPECT_TRUE(r.input.buttonUp("joystick button 2"));
    EXPECT_TRUE(r.input.buttonHeld("joystick button 2")) << "the other pad still holds it";
    r.input.frameStart();
    r.input.removeDevice(8);  // pulled out while held: its release is reported
    EXPECT_TRUE(r.input.buttonUp("joystick button 2"));
    EXPECT_FALSE(r.input.buttonHeld("joystick button 2"));
}

TEST(ScriptedInput, MalformedButtonAndAxisNamesReadNothingAndAreLoggedOnce) {
    testing_support::LogCapture log;
    Rig r;
    // Presses one more button in each frame and releases none, so all of them are held at the end.
    // A malformed name that was wrongly matched to some button would then read true.
    for (int n = 0; n < eng::Input::kButtonCount; ++n) r.input.script().push(InputFrame().pressButton(n));
    r.engine.runFrames(eng::Input::kButtonCount);
    for (const char* name : {"joystick button 20", "joystick button 05", "joystick button -1", "Joystick Button 1",
                             "joystick button", "joystick button 1 ", "button 1", ""}) {
        EXPECT_FALSE(r.input.buttonHeld(name)) << name;
        EXPECT_FALSE(r.input.buttonHeld(name)) << name;
        // The quotes are part of the search; without them "joystick button" would also be found
        // inside the line for "joystick button 20". Each name is read twice above but may be
        // logged only once.
        EXPECT_EQ(log.count("\"" + std::string(name) + "\""), 1u) << name;
    }
    EXPECT_EQ(r.input.axis("Horizontal"), 0.0f);
    EXPECT_EQ(r.input.axis("Horizontal"), 0.0f);
    EXPECT_EQ(log.count("unknown axis \"Horizontal\""), 1u);
}

TEST(ScriptedInput, MoveAxisHasADeadZoneThatGivesExactlyZero) {
    struct Case {
        float stick;
        int dpad;
        float lo, hi;
    };
    // The bounds fit a stick rescaled from the edge of the dead zone: 0.6 gives (0.6 - 0.19) /
    // 0.81 = 0.506, and 1.7 is cut to 1. A d-pad value other than 0 wins over the stick, so a
    // stick at -0.9 with the d-pad at 1 gives 1.
    const Case cases[] = {
        {0.0f, 0, 0.0f, 0.0f},    {0.1f, 0, 0.0f, 0.0f},   {-0.1f, 0, 0.0f, 0.0f},  {0.189f, 0, 0.0f, 0.0f},
        {-0.189f, 0, 0.0f, 0.0f}, {0.19f, 0, 0.0f, 0.001f}, {0.6f, 0, 0.45f, 0.55f}, {-0.6f, 0, -0.55f, -0.45f},
        {1.0f, 0, 1.0f, 1.0f},    {-1.0f, 0, -1.0f, -1.0f}, {1.7f, 0, 1.0f, 1.0f},   {0.05f, -1, -1.0f, -1.0f},
        {-0.9f, 1, 1.0f, 1.0f},
    };
    Rig r;
    for (const Case& c : cases) {
        r.input.script().push(InputFrame().setStick(c.stick).setDpad(c.dpad));
        r.engine.runFrame();
        float v = r.input.axis("Move");
        EXPECT_GE(v, c.lo) << "stick " << c.stick << " dpad " << c.dpad;
        EXPECT_LE(v, c.hi) << "stick " << c.stick << " dpad " << c.dpad;
        if (c.lo == 0.0f && c.hi == 0.0f) {
            EXPECT_EQ(v, 0.0f);  // exactly, not merely small
        }
    }
    // Several pads: the strongest wins, whatever its sign.
    r.input.setStick(4, -0.8f);
    r.input.setStick(5, 0.3f);
    // Clears what the last case left behind. Its d-pad value of 1 would otherwise still win over
    // both pads.
    r.input.script().push(InputFrame().setStick(0.0f).setDpad(0));
    r.engine.runFrame();
    // The pad at -0.8 comes to about -0.61 / 0.81 = -0.75, while the one at 0.3 gives only about
    // 0.14.
    EXPECT_LT(r.input.axis("Move"), -0.7f);
}

TEST(ScriptedInput, VerticalAxisHasTheDeadZoneAndDpadRulesOfMoveAndIsIndependentOfIt) {
    struct Case {
        float stickY;
        int dpadY;
        float lo, hi;
    };
    // The last row feeds a NaN, which must read as exactly 0. A NaN that got through would fail
    // both bounds, since comparisons with it are false.
    const Case cases[] = {
        {0.0f, 0, 0.0f, 0.0f},     {0.189f, 0, 0.0f, 0.0f},   {-0.189f, 0, 0.0f, 0.0f},
        {0.6f, 0, 0.45f, 0.55f},   {-0.6f, 0, -0.55f, -0.45f}, {1.0f, 0, 1.0f, 1.0f},
        {-1.7f, 0, -1.0f, -1.0f},  {0.9f, -1, -1.0f, -1.0f},   {-0.9f, 1, 1.0f, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0.0f, 0.0f},
    };
    Rig r;
    for (const Case& c : cases) {
        r.input.script().push(InputFrame().setStickY(c.stickY).setDpadY(c.dpadY));
        r.engine.runFrame();
        float v = r.input.axis("Vertical");
        EXPECT_GE(v, c.lo) << "stick y " << c.stickY << " dpad y " << c.dpadY;
        EXPECT_LE(v, c.hi) << "stick y " << c.stickY << " dpad y " << c.dpadY;
        if (c.lo == 0.0f && c.hi == 0.0f) {
            EXPECT_EQ(v, 0.0f);  // exactly, not merely small
        }
        EXPECT_EQ(r.input.axis("Move"), 0.0f) << "the y values must not reach \"Move\"";
    }
    // The x values do not reach "Vertical".
    r.input.script().push(InputFrame().setStickY(0.0f).setDpadY(0).setStick(1.0f).setDpad(-1));
    r.engine.runFrame();
    EXPECT_EQ(r.input.axis("Vertical"), 0.0f);
    EXPECT_EQ(r.input.axis("Move"), -1.0f);
    // Several pads: the strongest wins, whatever its sign.
    r.input.setStickY(4, -0.8f);
    r.input.setStickY(5, 0.3f);
    EXPECT_LT(r.input.axis("Vertical"), -0.7f);
    // With the stronger pad gone its -0.8 must go too, leaving the other pad's 0.3, about 0.14
    // after the dead zone. No frame has to run in between.
    r.input.removeDevice(4);
    EXPECT_GT(r.input.axis("Vertical"), 0.0f);

    // The same through the --input-script format; values stay until a line changes them.
    std::string error;
    auto script = eng::InputScript::parse(
        "{\"stickY\": 0.6, \"stick\": 0.1}\n{\"dpadY\": -1}\n{\"dpadY\": 0}\n{\"stickY\": -1, \"dpad\": 1}\n",
        "v.txt", error);
    ASSERT_TRUE(script) << error;
    // A new rig, because the first one still has a pad with its stick off centre.
    Rig f;
    f.input.script() = std::move(*script);
    std::vector<std::pair<long, long>> seen;  // (Vertical, Move) in hundredths
    for (int i = 0; i < 4; ++i) {
        f.engine.runFrame();
        seen.emplace_back(std::lround(f.input.axis("Vertical") * 100), std::lround(f.input.axis("Move") * 100));
    }
    EXPECT_EQ(seen, (std::vector<std::pair<long, long>>{{51, 0}, {-100, 0}, {51, 0}, {-100, 100}}));
}

TEST(ScriptedInput, AnyKeyHeldCoversKeysMouseAndControllerButtons) {
    Rig r;
    EXPECT_FALSE(r.input.anyKeyHeld());
    const InputFrame presses[] = {InputFrame().press(Key::Comma), InputFrame().pressMouse(1),
                                  InputFrame().pressButton(12)};
    // Paired by index with the presses. Each input is let go before the next is pressed, so a true
    // reading can come only from the one under test.
    const InputFrame releases[] = {InputFrame().release(Key::Comma), InputFrame().releaseMouse(1),
                                   InputFrame().releaseButton(12)};
    for (int i = 0; i < 3; ++i) {
        r.input.script().push(presses[i]);
        r.engine.runFrame();
        EXPECT_TRUE(r.input.anyKeyHeld()) << i;
        r.input.script().push(releases[i]);
        r.engine.runFrame();
        EXPECT_FALSE(r.input.anyKeyHeld()) << i;
    }
    // The stick alone is not a held key.
    r.input.script().push(InputFrame().setStick(1.0f));
    r.engine.runFrame();
    EXPECT_FALSE(r.input.anyKeyHeld());
}

TEST(ScriptedInput, SubmitAndCancelActions) {
    struct Case {
        InputFrame frame;
        bool submit, cancel;
    };
    const Case cases[] = {
        {InputFrame().press(Key::Return), true, false},     {InputFrame().press(Key::KeypadEnter), true, false},
        {InputFrame().pressButton(0), true, false},         {InputFrame().press(Key::Escape), false, true},
        {InputFrame().pressButton(1), false, true},         {InputFrame().press(Key::Space), false, false},
        {InputFrame().pressButton(7), false, false},
    };
    for (const Case& c : cases) {
        // A new rig for each case, as the pressed key is not released and would otherwise still be
        // held in the next one.
        Rig r;
        r.input.script().push(c.frame);
        r.engine.runFrame();
        EXPECT_EQ(r.input.buttonDown("Submit"), c.submit);
        EXPECT_EQ(r.input.buttonDown("Cancel"), c.cancel);
        EXPECT_EQ(r.input.buttonHeld("Submit"), c.submit);
        // No frame is left in the script, so the key stays held and only the down edge must be
        // gone.
        r.engine.runFrame();
        EXPECT_FALSE(r.input.buttonDown("Submit"));
        EXPECT_FALSE(r.input.buttonDown("Cancel"));
    }
}

TEST(ScriptedInput, ControllersAndMouseFromTheScript) {
    Rig r;
    EXPECT_TRUE(r.input.connectedControllers().empty());
    r.input.script().push(InputFrame().setControllers({"Pad One", ""}).setMouse({12.0f, 34.0f}).pressMouse(0));
    // An entry that says nothing about controllers keeps the list, while setControllers({}) in the
    // one after it empties it. A pad with an empty name still counts as connected.
    r.input.script().push(InputFrame());
    r.input.script().push(InputFrame().setControllers({}).releaseMouse(0));
    r.engine.runFrame();
    EXPECT_EQ(r.input.connectedControllers(), (std::vector<std::string>{"Pad One", ""}));
    EXPECT_EQ(r.input.mousePosition().x, 12.0f);
    EXPECT_EQ(r.input.mousePosition().y, 34.0f);
    EXPECT_TRUE(r.input.mouseButtonDown(0));
    EXPECT_FALSE(r.input.mouseButtonDown(1));
    r.engine.runFrame();
    EXPECT_EQ(r.input.connectedControllers().size(), 2u);
    EXPECT_TRUE(r.input.mouseButtonHeld(0));
    EXPECT_FALSE(r.input.mouseButtonDown(0));
    r.engine.runFrame();
    EXPECT_TRUE(r.input.connectedControllers().empty());
    EXPECT_TRUE(r.input.mouseButtonUp(0));
    EXPECT_FALSE(r.input.mouseButtonHeld(0));
}

TEST(ScriptedInput, ReleaseAllReportsTheReleases) {
    Rig r;
    r.input.script().push(InputFrame().press(Key::A).pressButton(3).pressMouse(2));
    r.engine.runFrame();
    // Opens a new frame by hand, so the releases belong to the frame after the presses. They must
    // be reported like ordinary ones, or code that waits for an up edge would miss it.
    r.input.frameStart();
    r.input.releaseAll();
    EXPECT_TRUE(r.input.keyUp(Key::A));
    EXPECT_TRUE(r.input.joystickButtonUp(3));
    EXPECT_TRUE(r.input.mouseButtonUp(2));
    EXPECT_FALSE(r.input.anyKeyHeld());
}
