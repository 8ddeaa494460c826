// The live source: events in SDL's queue and SDL's virtual joysticks, without a window.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "tests/support/harness.h"

using eng::Key;

namespace {

// The engine is declared before the input because members are built in declaration order:
// `addModule` needs a finished engine to hand back the reference that `input` keeps. Swapping the
// two lines would use the engine before its constructor has run.
struct LiveRig {
    LiveRig() : engine(testing_support::testConfig()), input(engine.addModule<eng::Input>(engine, eng::InputConfig{true})) {}
    eng::Engine engine;
    eng::Input& input;
};

// Only the key symbol and state are filled in; the rest of the event stays zero. `ASSERT_EQ`
// returns from this helper alone, so after a failed push the calling test still runs on with the
// event missing.
void pushKey(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

}  // namespace

TEST(SdlInput, KeyboardEventsFromTheQueueGiveEdgesAndHolds) {
    LiveRig r;
    ASSERT_TRUE(r.input.live());
    r.engine.runFrame();  // drain whatever SDL queued at start-up
    // Space and Left stay down, while Z goes down and up before a single frame reads the queue. Z
    // must then show both edges and no hold, so a short tap between two frames is not lost.
    pushKey(SDL_KEYDOWN, SDLK_SPACE);
    pushKey(SDL_KEYDOWN, SDLK_LEFT);
    pushKey(SDL_KEYDOWN, SDLK_z);
    pushKey(SDL_KEYUP, SDLK_z);
    r.engine.runFrame();
    EXPECT_TRUE(r.input.keyDown(Key::Space));
    EXPECT_TRUE(r.input.keyHeld(Key::LeftArrow));
    EXPECT_TRUE(r.input.keyDown(Key::Z));
    EXPECT_TRUE(r.input.keyUp(Key::Z));
    EXPECT_FALSE(r.input.keyHeld(Key::Z));
    // No event was pushed since the last frame, so the down edge must have lasted one frame while
    // the hold carries on.
    r.engine.runFrame();
    EXPECT_FALSE(r.input.keyDown(Key::Space));
    EXPECT_TRUE(r.input.keyHeld(Key::Space));
    pushKey(SDL_KEYUP, SDLK_SPACE);
    pushKey(SDL_KEYDOWN, SDLK_KP_ENTER);
    pushKey(SDL_KEYDOWN, SDLK_COMMA);
    r.engine.runFrame();
    EXPECT_TRUE(r.input.keyUp(Key::Space));
    EXPECT_TRUE(r.input.keyDown(Key::KeypadEnter));
    EXPECT_TRUE(r.input.keyDown(Key::Comma));
    // Keypad Enter and comma are the only keys pressed for this frame, so the "Submit" edge has to
    // come from one of them.
    EXPECT_TRUE(r.input.buttonDown("Submit"));
}

TEST(SdlInput, LosingWindowFocusLetsGoOfHeldKeys) {
    LiveRig r;
    r.engine.runFrame();
    pushKey(SDL_KEYDOWN, SDLK_RIGHT);
    r.engine.runFrame();
    ASSERT_TRUE(r.input.keyHeld(Key::RightArrow));
    // No key-up is pushed for Right. The release edge expected below has to be produced by the
    // input's own handling of the lost focus.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    r.engine.runFrame();
    EXPECT_TRUE(r.input.keyUp(Key::RightArrow));
    EXPECT_FALSE(r.input.keyHeld(Key::RightArrow));
}

TEST(SdlInput, AQuitEventAsksTheEngineToQuit) {
    LiveRig r;
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    r.engine.runFrame();
    EXPECT_TRUE(r.engine.quitRequested());
}

TEST(SdlInput, VirtualControllerIsNamedAndItsRawButtonsAndStickAreRead) {
    testing_support::LogCapture log;
    LiveRig r;
    SDL_VirtualJoystickDesc desc{};
    // SDL refuses a description whose version field does not match, so this has to be set before
    // attaching.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 2;
    desc.nbuttons = 20;
    desc.nhats = 1;
    desc.name = "Test Pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    r.engine.runFrame();  // hot-plug: the device-added event opens it
    EXPECT_EQ(r.input.connectedControllers(), std::vector<std::string>{"Test Pad"});
    EXPECT_TRUE(log.contains("controller connected: Test Pad"));

    // SDL counts the opens of a joystick, so this handle is separate from the one the input holds,
    // and each open needs its own close. The test needs it only to drive the virtual controls.
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr);
    // Values set on a virtual joystick take effect at SDL's next joystick update, so a frame has
    // to run before they can be read.
    SDL_JoystickSetVirtualButton(pad, 5, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(pad, 0, 32767 / 10);  // inside the dead zone
    r.engine.runFrame();
    EXPECT_TRUE(r.input.buttonDown("joystick button 5"));
    EXPECT_FALSE(r.input.buttonHeld("joystick button 4"));
    EXPECT_EQ(r.input.axis("Move"), 0.0f);

    // The button is not touched again, so it turns from a fresh press into a plain hold, while the
    // stick at full travel reads exactly -1.
    SDL_JoystickSetVirtualAxis(pad, 0, -32767);
    r.engine.runFrame();
    EXPECT_TRUE(r.input.buttonHeld("joystick button 5"));
    EXPECT_FALSE(r.input.buttonDown("joystick button 5"));
    EXPECT_EQ(r.input.axis("Move"), -1.0f);

    // The stick is still at full left. A result of 1 shows that the hat overrides the stick;
    // adding the two would give 0.
    SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_RIGHT);
    r.engine.runFrame();
    EXPECT_EQ(r.input.axis("Move"), 1.0f);

    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    r.engine.runFrame();  // pulled out: its held button is let go and its name leaves the list
    EXPECT_TRUE(r.input.connectedControllers().empty());
    EXPECT_TRUE(r.input.buttonUp("joystick button 5"));
    EXPECT_FALSE(r.input.buttonHeld("joystick button 5"));
    EXPECT_EQ(r.input.axis("Move"), 0.0f);
}

TEST(SdlInput, VirtualControllerStickYAndHatUpDownGiveTheVerticalAxisUpPositive) {
    LiveRig r;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 2;
    desc.nbuttons = 2;
    desc.nhats = 1;
    desc.name = "Vertical Pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    r.engine.runFrame();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr);

    struct Case {
        Sint16 y;  // SDL's stick y: negative is up
        Uint8 hat;
        float vertical, move;
    };
    // Axis 0 is never moved in this test, so every `move` value comes from the hat. The row with y
    // 32767 and the hat up gives 1, since the hat beats the stick here too, and diagonals give a
    // full 1 on both axes instead of about 0.707. The value -32768 must still read exactly 1,
    // although dividing it by 32767 would land slightly above.
    const Case cases[] = {
        {-32768, SDL_HAT_CENTERED, 1.0f, 0.0f},            {32767, SDL_HAT_CENTERED, -1.0f, 0.0f},
        {32767 / 10, SDL_HAT_CENTERED, 0.0f, 0.0f},         {32767, SDL_HAT_UP, 1.0f, 0.0f},
        {-32768, SDL_HAT_DOWN, -1.0f, 0.0f},                {0, SDL_HAT_RIGHTUP, 1.0f, 1.0f},
        {0, SDL_HAT_LEFTDOWN, -1.0f, -1.0f},                {0, SDL_HAT_LEFT, 0.0f, -1.0f},
    };
    for (const Case& c : cases) {
        // Both controls are written for every case, so no case inherits a stick or hat position
        // from the one before.
        SDL_JoystickSetVirtualAxis(pad, 1, c.y);
        SDL_JoystickSetVirtualHat(pad, 0, c.hat);
        r.engine.runFrame();
        EXPECT_EQ(r.input.axis("Vertical"), c.vertical) << "y " << c.y << " hat " << int(c.hat);
        EXPECT_EQ(r.input.axis("Move"), c.move) << "y " << c.y << " hat " << int(c.hat);
    }

    // The hat is left pressed on purpose: the final 0 would prove nothing if the pad were already
    // centred when detached.
    SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_UP);
    r.engine.runFrame();
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    r.engine.runFrame();  // pulled out: its d-pad no longer counts
    EXPECT_EQ(r.input.axis("Vertical"), 0.0f);
}
