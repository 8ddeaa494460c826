// The control hints of the levels whose hints the game rewords: each shows the key the stored
// bindings name, or the controller's button when a controller is connected as the level starts,
// and the hints for the other kind of input are gone. The hidden spot of W1L1 is found by climbing
// the wall behind the start and lies off the road to the door.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/setup.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/platform.h"
#include "engine/ui/graphic.h"
#include "game/flow/achievements/i_was_always_there.h"
#include "tests/support/game_engine.h"
#include "tests/support/harness.h"

namespace {

struct Shown {
    const char* level;
    const char* object;
    const char* withKeyboard;    // its text with no controller; null: the object is gone
    const char* withController;  // its text with a controller connected; null: gone
};

// Bindings that differ from every default, so a hint that shows a default shows a fault.
void storeBindings(eng::Settings& s) {
    s.setString("LeftKeyboardKeyCode", "LeftArrow");
    s.setString("JumpKeyboardKeyCode", "W");
    s.setString("SteamKeyboardKeyCode", "V");
    s.setString("SwitchKeyboardKeyCode", "B");
    s.setString("SummonKeyboardKeyCode", "N");
    s.setString("LiquidButtonController", "joystick button 5");
    s.setString("JumpButtonController", "joystick button 0");
}

std::unique_ptr<eng::Engine> levelEngine(const testing_support::TempDir& dir, const std::string& level,
                                         const std::string& script) {
    eng::RunOptions o = testing_support::optionsIn(dir, "linux");
    o.noDraw = true;
    std::string error;
    auto e = app::makeEngine(o, error);
    EXPECT_TRUE(e) << error;
    if (!e) return e;
    storeBindings(e->module<eng::Platform>()->settings());
    app::createPersistentObjects(*e);
    auto parsed = eng::InputScript::parse(script, level, error);
    EXPECT_TRUE(parsed) << error;
    if (parsed) e->module<eng::Input>()->script() = std::move(*parsed);
    EXPECT_TRUE(e->loadSceneNow(level));
    return e;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(LevelHints, EachHintShowsTheStoredKeyOrTheControllersButton) {
    const Shown cases[] = {
        {"W1L1", "Guide Text 2", "Jump:", nullptr},
        {"W1L1", "Jump Help Keyboard", "W", nullptr},
        {"W1L1", "Guide Text Controller", nullptr, "Run: the stick. Jump:"},
        {"W1L1", "Jump Help Controller", nullptr, "A"},
        {"W1L1", "Liquid Help Controller", nullptr, "RB"},
        {"W2L1", "Steam Help Keyboard", "V", nullptr},
        {"W2L1", "Steam Guide Controller", "", "       LB"},
        {"W4L1", "Companion Help Keyboard", "B", nullptr},
        {"W4L1", "Companion Guide Controller", "", "B"},
        {"W6L2", "Bomb Help Keyboard", "N", nullptr},
        {"W6L2", "Bomb Guide Controller", "", "X"},
        {"W9L7", "Guide Text Fly", "Too low to jump: wait in the light, run (Right) while each flame is out", nullptr},
        {"W9L7", "Guide Text Fly Controller", nullptr, "Too low to jump: wait in the light, run (stick) while each flame is out"},
    };
    for (bool controller : {false, true}) {
        for (const Shown& c : cases) {
            SCOPED_TRACE(std::string(c.level) + " \"" + c.object + "\"" + (controller ? " with a controller" : " on the keyboard"));
            testing_support::TempDir dir;
            auto e = levelEngine(dir, c.level, controller ? R"({"controllers": ["Pad"]})" : "");
            ASSERT_TRUE(e);
            e->runFrames(3);
            const char* expected = controller ? c.withController : c.withKeyboard;
            eng::Object* o = e->find(c.object);
            if (!expected) {
                EXPECT_EQ(o, nullptr) << "a hint for the other kind of input is gone";
            } else {
                ASSERT_NE(o, nullptr);
                auto* text = o->getComponent<eng::ui::Text>();
                ASSERT_NE(text, nullptr);
                EXPECT_EQ(text->text, expected);
            }
            e->notifyQuit();
        }
    }
}

TEST(LevelHints, TheHiddenSpotIsReachedBehindTheStartAndNotOnTheWayToTheDoor) {
    // Left to the wall behind the start, then climb it with jump held and pressed again.
    std::string climb = R"({"frame": 1, "press": ["LeftArrow"]})" "\n";
    for (int f = 61; f <= 201; f += 35)
        climb += "{\"frame\": " + std::to_string(f) + ", \"press\": [\"Space\"]}\n{\"frame\": " + std::to_string(f + 30) +
                 ", \"release\": [\"Space\"]}\n";
    const std::string solution = readFile(std::string(GAME_ASSETS_DIR) + "/levels/world1/W1L1.solution");
    struct Road {
        const char* what;
        std::string script;
        bool reaches;
    };
    const Road roads[] = {{"climbing behind the start", climb, true}, {"the level's solution", solution, false}};
    for (const Road& r : roads) {
        SCOPED_TRACE(r.what);
        testing_support::TempDir dir;
        auto e = levelEngine(dir, "W1L1", r.script);
        ASSERT_TRUE(e);
        auto spots = e->findComponents<game::iWasAlwaysThere>();
        ASSERT_EQ(spots.size(), 1u);
        eng::Object& spot = spots[0]->object();
        auto* zone = spot.getComponent<eng::BoxCollider2D>();
        ASSERT_NE(zone, nullptr);
        ASSERT_TRUE(zone->isTrigger());
        const eng::Vec3 c = spot.transform().position();
        const eng::Vec2 half{zone->size().x * spot.transform().localScale().x / 2, zone->size().y * spot.transform().localScale().y / 2};
        bool inside = false;
        for (int f = 0; f < 420 && e->activeSceneName() == "W1L1"; ++f) {
            e->runFrame();
            if (eng::Object* lead = e->find("Liquid 0")) {
                const eng::Vec3 p = lead->transform().position();
                inside = inside || (std::fabs(p.x - c.x) <= half.x && std::fabs(p.y - c.y) <= half.y);
            }
        }
        EXPECT_EQ(inside, r.reaches);
        e->notifyQuit();
    }
}
