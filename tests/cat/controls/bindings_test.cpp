// The stored key bindings: the first-run defaults, the take-over into the dispatcher with a check
// of every stored text, the labels the hints show, the hints themselves, and the reset key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/setup.h"
#include "engine/input/input.h"
#include "engine/platform/identity.h"
#include "engine/ui/graphic.h"
#include "game/cat/controls/debug_controls.h"
#include "game/cat/controls/guide_text.h"
#include "game/cat/controls/guide_text_changer_new.h"
#include "game/cat/controls/player_controls_manager.h"
#include "tests/cat/controls/dispatcher_fixture.h"

namespace {

using dispatcher_test::DispatcherTest;
using dispatcher_test::Level;
using game::GuideTextChangerNew;
using game::PlayerControlsManager;

// Reads the file from disk and not through the settings object, so a test sees what was really
// saved. Parsing throws on a missing or broken file, so the tests check first that it exists.
eng::Json readJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    return eng::Json::parse(in);
}

void addManager(eng::Engine& e) {
    e.buildFromData(eng::Json::parse(R"({"objects": [{"name": "Player Controls Manager",
        "components": [{"type": "PlayerControlsManager"}]}]})"),
                    "test");
}

TEST_F(DispatcherTest, FirstDesktopRunWritesTheDefaultsOnceAndTheSecondWritesNothing) {
    Level l;
    const auto file = l.dir.path() / "config" / "settings.json";
    l.load("Bindings Test", {.cat = false, .extra = addManager});
    // No frame has run yet, so the defaults must be written while the scene loads.
    ASSERT_TRUE(std::filesystem::exists(file));
    const eng::Json stored = readJson(file);
    for (const auto& b : PlayerControlsManager::bindings()) {
        ASSERT_TRUE(stored.contains(std::string(b.key))) << b.key;
        EXPECT_EQ(stored[std::string(b.key)], std::string(b.defaultValue)) << b.key;
    }
    // The loop takes its expectations from the binding table itself. The count shows that nothing
    // else was written, and the two literals pin entries that a wrong table would otherwise carry
    // through unnoticed.
    EXPECT_EQ(stored.size(), 22u);
    EXPECT_EQ(stored["JumpButtonController"], "joystick button 0");
    EXPECT_EQ(stored["PauseKeyboardKeyCodeSecondary"], "P");

    // The holder survives scene loads; another one finds the bindings and writes nothing.
    l.settings().setString("JumpKeyboardKeyCode", "W");
    // Saved before the time is taken, so that this write is not mistaken for one made by the
    // second holder. The value W differs from the default, which makes a rewrite of the defaults
    // visible in the last check as well.
    l.settings().save();
    const auto written = std::filesystem::last_write_time(file);
    l.load("Bindings Test 2", {.cat = false, .extra = addManager});
    EXPECT_EQ(l.e().findAll("Player Controls Manager").size(), 2u) << "the first one was kept";
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
    EXPECT_EQ(readJson(file)["JumpKeyboardKeyCode"], "W");
}

TEST_F(DispatcherTest, OnAPhoneTheHolderRemovesItselfAfterReading) {
    Level l("android-phone");
    l.load("Bindings Test", {.cat = false, .extra = addManager});
    l.frame();
    EXPECT_EQ(l.find("Player Controls Manager"), nullptr);
    EXPECT_EQ(l.settings().getString("LeftKeyboardKeyCode"), "LeftArrow") << "the first-run defaults are still written";
}

TEST_F(DispatcherTest, TakeOverFillsEveryKeyAndButtonAndSkipsOnlyBadEntries) {
    struct Case {
        const char* key;
        const char* value;  // nullptr: removed from the store
        // True when the stored text replaces the scene's key and no message is logged; false when
        // the scene's key stays and one message names the entry.
        bool applies;
    };
    const Case cases[] = {
        {"JumpKeyboardKeyCode", "J", true},
        {"LeftKeyboardKeyCode", "Keypad4", true},
        {"RightKeyboardKeyCode", "rightarrow", false},  // names match exactly
        {"SteamKeyboardKeyCode", "", false},
        {"PauseKeyboardKeyCode", nullptr, false},      // absent reads ""
        {"SwitchKeyboardKeyCode", "F1+F2", false},
        {"SummonKeyboardKeyCode", "42", false},
        {"LiquidKeyboardKeyCodeSecondary", "LeftShift", true},
        {"PauseKeyboardKeyCodeSecondary", "Backspace", true},
        {"JumpButtonController", "joystick button 3", true},
        {"LiquidButtonController", "joystick button 20", false},
        {"SteamButtonController", "joystick button 04", false},
        {"PauseButtonController", "joystick button 19", true},
    };
    Level l;
    // The store of an earlier run, edited by hand.
    for (const auto& b : PlayerControlsManager::bindings()) l.settings().setString(b.key, std::string(b.defaultValue));
    // The defaults went in first, so the store is complete apart from these deviations and a bad
    // entry is tested beside valid neighbours.
    for (const Case& c : cases) {
        if (c.value)
            l.settings().setString(c.key, c.value);
        else
            l.settings().deleteKey(c.key);
    }
    // Opened before the load, so messages from the take-over are caught whether they come in the
    // load or in the first frame.
    testing_support::LogCapture log;
    l.load("Bindings Test", {.cat = false, .extra = addManager});
    l.frame();
    auto& u = l.controls();
    using eng::Key;
    EXPECT_EQ(u.jumpKeyboardKeyCode, Key::J);
    EXPECT_EQ(u.leftKeyboardKeyCode, Key::Keypad4);
    EXPECT_EQ(u.rightKeyboardKeyCode, Key::RightArrow) << "the scene's key stays";
    EXPECT_EQ(u.steamKeyboardKeyCode, Key::Z);
    EXPECT_EQ(u.pauseKeyboardKeyCode, Key::Escape);
    EXPECT_EQ(u.switchKeyboardKeyCode, Key::X);
    EXPECT_EQ(u.summonKeyboardKeyCode, Key::C);
    EXPECT_EQ(u.liquidKeyboardKeyCodeSecondary, Key::LeftShift) << "later entries still apply";
    EXPECT_EQ(u.pauseKeyboardKeyCodeSecondary, Key::Backspace);
    EXPECT_EQ(u.jumpButtonController, "joystick button 3");
    // Button numbers run from 0 to 19: 20 is refused here, while 19 is taken over below.
    EXPECT_EQ(u.liquidButtonController, "joystick button 5");
    // The scene's own value is button 4 as well, so a lenient reading of 04 could look the same
    // here. The message count below is what shows that the entry was refused.
    EXPECT_EQ(u.steamButtonController, "joystick button 4");
    EXPECT_EQ(u.pauseButtonController, "joystick button 19");
    for (const Case& c : cases) {
        // The trailing space ends the name: without it, PauseKeyboardKeyCode would also match a
        // message about PauseKeyboardKeyCodeSecondary.
        const std::string name = std::string("binding ") + c.key + " ";
        EXPECT_EQ(log.count(name), c.applies ? 0u : 1u) << c.key;
    }
    EXPECT_TRUE(log.contains("Key bindings: LeftKeyboardKeyCode=Keypad4"));
}

TEST_F(DispatcherTest, WithoutAHolderTheSceneKeysStay) {
    Level l;
    l.settings().setString("JumpKeyboardKeyCode", "J");
    l.load("Bindings Test", {.cat = false});
    l.frame();
    // The store holds J, yet the scene's key stays: the dispatcher gets its bindings through the
    // holder and does not read the settings by itself.
    EXPECT_EQ(l.controls().jumpKeyboardKeyCode, eng::Key::UpArrow);
}

TEST(BindingLabels, KeyNamesAndControllerButtonsByPlatform) {
    for (auto [in, out] : {std::pair{"UpArrow", "Up"}, {"DownArrow", "Down"}, {"LeftArrow", "Left"},
                           {"RightArrow", "Right"}, {"Space", "Space"}, {"J", "J"}, {"", ""}})
        EXPECT_EQ(GuideTextChangerNew::ConvertKeyCodesToSomethingMoreBetterLooking(in), out) << in;

    auto platform = [](const char* id) {
        std::string error;
        return *eng::parsePlatformId(id, error);
    };
    struct Row {
        int button;
        // Expected labels: w for windows, web and editor, l for linux, m for macos. ERR stands for
        // a number without a label on that platform.
        const char *w, *l, *m;
    };
    // The same number means different buttons by platform: 9 is RS on windows, LS on linux and
    // START on macos. A label therefore cannot be carried over from one platform's column to
    // another.
    for (Row r : {Row{0, "A", "A", "ERR"}, Row{4, "LB", "LB", "ERR"}, Row{5, "RB", "RB", "UP"}, Row{7, "START", "START", "LEFT"},
                  Row{8, "LS", "ERR", "RIGHT"}, Row{9, "RS", "LS", "START"}, Row{14, "ERR", "DOWN", "RB"},
                  Row{15, "ERR", "ERR", "CENTER BUTTON"}, Row{19, "ERR", "ERR", "Y"}}) {
        const std::string b = "joystick button " + std::to_string(r.button);
        EXPECT_EQ(GuideTextChangerNew::FindJoystickButtonMatch(b, platform("windows")), r.w) << b;
        EXPECT_EQ(GuideTextChangerNew::FindJoystickButtonMatch(b, platform("web")), r.w) << b;
        EXPECT_EQ(GuideTextChangerNew::FindJoystickButtonMatch(b, platform("editor")), r.w) << b;
        EXPECT_EQ(GuideTextChangerNew::FindJoystickButtonMatch(b, platform("linux")), r.l) << b;
        EXPECT_EQ(GuideTextChangerNew::FindJoystickButtonMatch(b, platform("macos")), r.m) << b;
        EXPECT_EQ(GuideTextChangerNew::FindJoystickButtonMatch(b, platform("android-phone")), "ERR") << b;
    }
    // The number must be there and lie between 0 and 19; a bare prefix, an empty text, a key name
    // and a negative number give ERR as well.
    for (const char* bad : {"joystick button 20", "joystick button", "", "Space", "joystick button -1"})
        EXPECT_EQ(GuideTextChangerNew::FindJoystickButtonMatch(bad, platform("linux")), "ERR") << bad;
}

// Hint objects of a level: keyboard, controller, phone-only and platform-bound texts.
void addHints(eng::Engine& e) {
    addManager(e);
    // The Jump and Bomb hints carry the same data, so the object's name must select the binding.
    // The question marks are placeholders that the component has to replace. Tap Here sets
    // destroyOnMobile to false and stays on the phone but goes on a desktop, while Desktop Only
    // leaves the setting out and does the reverse.
    e.buildFromData(eng::Json::parse(R"({"objects": [{"name": "Hint Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Jump Help Keyboard", "components": [{"type": "Text", "text": "?"}, {"type": "GuideTextChangerNew", "keyboard": true}]},
        {"name": "Bomb Help Keyboard", "components": [{"type": "Text", "text": "?"}, {"type": "GuideTextChangerNew", "keyboard": true}]},
        {"name": "Liquid Help Controller", "components": [{"type": "Text", "text": "?"}, {"type": "GuideTextChangerNew", "controller": true}]},
        {"name": "Tap Here", "components": [{"type": "Text", "text": "tap"}, {"type": "GuideTextChangerNew", "destroyOnMobile": false}]},
        {"name": "Desktop Only", "components": [{"type": "Text", "text": "keys"}, {"type": "GuideTextChangerNew"}]},
        {"name": "Old Hint", "components": [{"type": "Text", "text": "old"}, {"type": "GuideText", "destroyOnMobile": true}]}
    ]}]})"),
                    "hints");
}

std::string textOf(Level& l, const char* name) {
    eng::Object* o = l.find(name);
    return o ? o->getComponent<eng::ui::Text>()->text : "<removed>";
}

TEST_F(DispatcherTest, HintsFollowTheBindingsAndTheInputInUse) {
    struct Case {
        const char* platform;
        bool controller;
        const char *jump, *bomb, *liquid, *tap, *desktop, *old;
    };
    // The stored defaults decide the labels. Jump is UpArrow, shortened to Up. Liquid on the
    // controller is joystick button 5, which reads RB on linux and UP on macos. With a controller
    // connected the keyboard hints go and the controller hint stays; on the phone both kinds go,
    // even with a pad.
    for (Case c : {Case{"linux", false, "Up", "C", "<removed>", "<removed>", "keys", "old"},
                   Case{"linux", true, "<removed>", "<removed>", "RB", "<removed>", "keys", "old"},
                   Case{"macos", true, "<removed>", "<removed>", "UP", "<removed>", "keys", "old"},
                   Case{"android-phone", true, "<removed>", "<removed>", "<removed>", "tap", "<removed>", "<removed>"}}) {
        SCOPED_TRACE(std::string(c.platform) + (c.controller ? " with a controller" : ""));
        Level l(c.platform);
        // The controller is connected a frame before the load, so the hints find it when they
        // start.
        if (c.controller) l.frame(eng::InputFrame().setControllers({"Pad"}));
        l.load("W3L1", {.cat = false, .extra = addHints});
        l.frames(2);
        EXPECT_EQ(textOf(l, "Jump Help Keyboard"), c.jump);
        EXPECT_EQ(textOf(l, "Bomb Help Keyboard"), c.bomb);
        EXPECT_EQ(textOf(l, "Liquid Help Controller"), c.liquid);
        EXPECT_EQ(textOf(l, "Tap Here"), c.tap);
        EXPECT_EQ(textOf(l, "Desktop Only"), c.desktop);
        EXPECT_EQ(textOf(l, "Old Hint"), c.old);
        // On a desktop the old hint keeps its object and text, but the GuideText component must be
        // gone from it.
        if (eng::Object* old = l.find("Old Hint")) {
            EXPECT_EQ(old->getComponent<game::GuideText>(), nullptr);
        }
    }
}

void addOldHints(eng::Engine& e) {
    // The five entries differ in name and text alone, so the expected differences between them
    // come from the object's name. No binding holder is added: the labels these hints show do not
    // come from one.
    e.buildFromData(eng::Json::parse(R"({"objects": [{"name": "Hint Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Guide Text", "components": [{"type": "Text", "text": "keys"}, {"type": "GuideTextChanger"}]},
        {"name": "Guide Text 3/1", "components": [{"type": "Text", "text": "keys"}, {"type": "GuideTextChanger"}]},
        {"name": "Guide Text Controller", "components": [{"type": "Text", "text": "pad"}, {"type": "GuideTextChanger"}]},
        {"name": "Guide Text Fly", "components": [{"type": "Text", "text": "fly"}, {"type": "GuideTextChanger"}]},
        {"name": "Guide Text Fly Controller", "components": [{"type": "Text", "text": "fly pad"}, {"type": "GuideTextChanger"}]}
    ]}]})"),
                    "hints");
}

TEST_F(DispatcherTest, OlderHintSwitcherByLevel) {
    struct Case {
        const char* scene;
        std::vector<std::string> controllers;
        const char *guide, *guide31, *guidePad, *fly, *flyPad;
    };
    // A controller with an empty name counts as no controller. In W1L1 a pad swaps the keyboard
    // texts for the pad and fly texts. In W2L1 and W4L1 it puts one label on all five objects,
    // whatever their name; the leading spaces belong to the text. W6L2 without a pad leaves the
    // texts as built, and W9L7 swaps just the two fly texts.
    for (const Case& c : {Case{"W1L1", {}, "keys", "keys", "<removed>", "<removed>", "<removed>"},
                          Case{"W1L1", {""}, "keys", "keys", "<removed>", "<removed>", "<removed>"},
                          Case{"W1L1", {"Pad"}, "<removed>", "<removed>", "pad", "fly", "fly pad"},
                          Case{"W2L1", {"Pad"}, "       LB", "       LB", "       LB", "       LB", "       LB"},
                          Case{"W4L1", {"Pad"}, "B", "B", "B", "B", "B"},
                          Case{"W6L2", {}, "keys", "keys", "pad", "fly", "fly pad"},
                          Case{"W9L7", {}, "keys", "keys", "pad", "fly", "<removed>"},
                          Case{"W9L7", {"Pad"}, "keys", "keys", "pad", "<removed>", "fly pad"}}) {
        SCOPED_TRACE(std::string(c.scene) + " with " + std::to_string(c.controllers.size()) + " controllers");
        Level l;
        l.frame(eng::InputFrame().setControllers(c.controllers));
        l.load(c.scene, {.cat = false, .extra = addOldHints});
        l.frames(2);
        EXPECT_EQ(textOf(l, "Guide Text"), c.guide);
        EXPECT_EQ(textOf(l, "Guide Text 3/1"), c.guide31);
        EXPECT_EQ(textOf(l, "Guide Text Controller"), c.guidePad);
        EXPECT_EQ(textOf(l, "Guide Text Fly"), c.fly);
        EXPECT_EQ(textOf(l, "Guide Text Fly Controller"), c.flyPad);
    }
}

TEST_F(DispatcherTest, ResetKeyReloadsTheLevel) {
    for (const char* platform : {"linux", "editor", "android-phone"}) {
        SCOPED_TRACE(platform);
        // A new capture per platform keeps the editor's message out of the android-phone run.
        testing_support::LogCapture log;
        Level l(platform);
        l.load("W5L3", {.cat = false, .extra = [](eng::Engine& e) {
                            e.createObject("Cheats").addComponent<game::DebugControls>();
                        }});
        l.frame();
        EXPECT_TRUE(log.contains("Editor cheats connected to: Cheats. Should be disabled before release."));
        int loads = 0;
        l.e().onActiveSceneChanged([&](const std::string&, const std::string& next) {
            ++loads;
            EXPECT_EQ(next, "W5L3");
        });
        l.frame(eng::InputFrame().press(eng::Key::Q));
        EXPECT_EQ(loads, 0);
        // The reload has to happen within the very frame in which R goes down, since the count is
        // read right after it.
        l.frame(eng::InputFrame().release(eng::Key::Q).press(eng::Key::R));
        EXPECT_EQ(loads, 1);
        EXPECT_EQ(log.contains("Resetting level: W5L3!"), std::string(platform) == "editor");
    }
}

// A first desktop run writes the bindings file; a binding edited in that file by hand is the one
// the next run plays with.
TEST_F(DispatcherTest, HandEditedBindingsFileRebindsJumpInTheNextRun) {
    testing_support::TempDir dir;
    auto run = [&]() {
        eng::RunOptions o;
        o.headless = true;
        o.configDir = (dir.path() / "config").string();
        o.dataDir = (dir.path() / "data").string();
        std::string error;
        auto e = app::makeEngine(o, error);
        // Throws because ASSERT macros return without a value and so cannot be used in a lambda
        // that returns the engine.
        if (!e) throw std::runtime_error(error);
        app::createPersistentObjects(*e);
        if (!e->loadSceneNow("Game")) throw std::runtime_error("no Game scene");
        return e;
    };
    const auto file = dir.path() / "config" / "settings.json";
    auto leadY = [](eng::Engine& e) { return e.find("Liquid 0")->transform().position().y; };
    auto press = [](eng::Engine& e, eng::Key k) {
        // Press and release take a frame each, so a later press of the same key counts as a new
        // one.
        e.module<eng::Input>()->script().push(eng::InputFrame().press(k));
        e.runFrame();
        e.module<eng::Input>()->script().push(eng::InputFrame().release(k));
        e.runFrame();
    };
    {
        auto e = run();
        // Gives the cat time to come to rest; the height taken next is the baseline, and a cat
        // still falling would break the 0.02 tolerance.
        e->runFrames(60);
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(readJson(file).size(), 22u);
        const float y = leadY(*e);
        press(*e, eng::Key::J);
        e->runFrames(10);
        EXPECT_NEAR(leadY(*e), y, 0.02f) << "J does nothing yet";
    }
    eng::Json stored = readJson(file);
    stored["JumpKeyboardKeyCode"] = "J";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next run opens it.
    std::ofstream(file) << stored.dump(2);
    {
        auto e = run();
        e->runFrames(60);
        const float y = leadY(*e);
        press(*e, eng::Key::J);
        e->runFrames(6);
        // Eight frames have run since the key went down, two in the helper and six here, and the
        // body must still be clearly above its start.
        EXPECT_GT(leadY(*e), y + 0.1f) << "J jumps";
        e->runFrames(60);
        const float y2 = leadY(*e);
        press(*e, eng::Key::UpArrow);
        e->runFrames(6);
        EXPECT_NEAR(leadY(*e), y2, 0.02f) << "the old key no longer jumps";
    }
}

}  // namespace
