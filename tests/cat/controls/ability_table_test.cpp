// The per-level ability table: the three switches by scene name, and what the table does to the
// on-screen buttons of a level.
#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/cat/controls/ability_table.h"
#include "tests/cat/controls/dispatcher_fixture.h"

namespace {

using dispatcher_test::DispatcherTest;
using dispatcher_test::Level;
using dispatcher_test::SceneOptions;
using game::Abilities;
using game::UniversalControls;

struct Row {
    const char* scene;
    // Matters for W4L1 alone among these rows: with the collider the switch ability is off,
    // without it on. The W4L2 row passes true and still expects the switch on.
    bool ringCollider;
    Abilities expected;  // steam, switch, summon
};

TEST(AbilityTable, ScenesOfEveryWorldAndPack) {
    // The worlds are sampled at the borders where a switch flips. Steam runs from W2L2 to W7L1,
    // switch from W4L1 without the collider to W8L1, and summon from W6L2 to W9L1. The LP2 rows
    // repeat the pattern by level: steam 2 to 6, switch 4 to 7, summon 6 to 8. A name the table
    // does not know gets {true, true, true}, so a misspelt scene name turns abilities on rather
    // than off.
    const Row rows[] = {
        {"W1L1", false, {false, false, false}},  {"W1L10", false, {false, false, false}},
        {"W2L1", false, {false, false, false}},  {"W2L2", false, {true, false, false}},
        {"W3L10", false, {true, false, false}},  {"W4L1", true, {true, false, false}},
        {"W4L1", false, {true, true, false}},    {"W4L2", true, {true, true, false}},
        {"W5L5", false, {true, true, false}},    {"W6L1", false, {true, true, false}},
        {"W6L2", false, {true, true, true}},     {"W7L1", false, {true, true, true}},
        {"W7L2", false, {false, true, true}},    {"W8L1", false, {false, true, true}},
        {"W8L2", false, {false, false, true}},   {"W9L1", false, {false, false, true}},
        {"W9L2", false, {false, false, false}},  {"W9L10", false, {false, false, false}},
        {"LP2L1", false, {false, false, false}}, {"LP2L2", false, {true, false, false}},
        {"LP2L3", false, {true, false, false}},  {"LP2L4", false, {true, true, false}},
        {"LP2L5", false, {true, true, false}},   {"LP2L6", false, {true, true, true}},
        {"LP2L7", false, {false, true, true}},   {"LP2L8", false, {false, false, true}},
        {"LP2L9", false, {false, false, false}}, {"LP2L10", false, {false, false, false}},
        {"LP1L1", false, {true, true, true}},    {"LP1L30", false, {true, true, true}},
        {"Office", false, {true, true, true}},   {"Game", false, {true, true, true}},
        // Names compare exactly: look-alikes are other scenes, with everything on.
        {"W1L01", false, {true, true, true}},    {"w1l1", false, {true, true, true}},
        {"W10L1", false, {true, true, true}},    {"LP2L11", false, {true, true, true}},
    };
    for (const Row& r : rows) {
        Abilities a = game::abilitiesFor(r.scene, r.ringCollider);
        // A failed row does not stop the loop, and the message prints the three flags as digits,
        // so 110 means steam and switch on, summon off.
        EXPECT_EQ(a, r.expected) << r.scene << (r.ringCollider ? " with" : " without") << " the ring collider: got "
                                 << a.steam << a.switchControl << a.summon;
    }
}

// What the table leaves on a phone's on-screen buttons (phones keep them; desktops remove the
// whole group at the end of the first frame).
struct ButtonState {
    // The first three are the enabled flags of the components; active is the state of the
    // control's object itself, which must stay true even when the three are false.
    bool image, button, label, active;
};

ButtonState stateOf(Level& l, const char* control, const char* label) {
    eng::Object* o = l.find(control);
    eng::Object* t = l.find(label);
    // A missing object reads as false throughout. For an ability that is off, the three component
    // checks would then pass, and the active check is what reports the missing button.
    if (!o || !t) return {false, false, false, false};
    return {o->getComponent<eng::ui::Image>()->enabled(), o->getComponent<eng::ui::Selectable>()->enabled(),
            t->getComponent<eng::ui::Text>()->enabled(), o->activeInHierarchy()};
}

TEST_F(DispatcherTest, LevelStartSetsSwitchesAndButtons) {
    struct Case {
        const char* scene;
        bool ring;
        Abilities expected;
    };
    const Case cases[] = {{"W2L2", false, {true, false, false}}, {"W4L1", true, {true, false, false}},
                          {"W4L1", false, {true, true, false}},  {"W7L2", false, {false, true, true}},
                          {"LP2L7", false, {false, true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.ring ? " with ring collider" : ""));
        Level l("android-phone");
        SceneOptions o;
        // The ring object exists in both variants and just the collider differs, so the cases show
        // that the collider decides and not the object.
        o.extra = [ring = c.ring](eng::Engine& e) {
            eng::Object& r = e.createObject("Steam Ring");
            if (ring) r.addComponent<eng::BoxCollider2D>().setTrigger(true);
        };
        l.load(c.scene, o);
        // The dispatcher starts in this frame. Before it, the class-wide switches still hold what
        // the previous case left, since the fixture resets them around a whole test.
        l.frame();
        EXPECT_EQ(UniversalControls::steamAllowed, c.expected.steam);
        EXPECT_EQ(UniversalControls::switchAllowed, c.expected.switchControl);
        EXPECT_EQ(UniversalControls::summonAllowed, c.expected.summon);
        const std::pair<const char*, bool> buttons[] = {{"Steam", c.expected.steam},
                                                        {"Switch", c.expected.switchControl},
                                                        {"Summon", c.expected.summon}};
        for (auto [name, on] : buttons) {
            ButtonState s = stateOf(l, (std::string(name) + " Button").c_str(), (std::string(name) + " Button Text").c_str());
            EXPECT_EQ(s.image, on) << name;
            EXPECT_EQ(s.button, on) << name;
            EXPECT_EQ(s.label, on) << name;
            EXPECT_TRUE(s.active) << name << ": a disabled control keeps its object active";
        }
    }
}

// The cinematic removes the ring's collider; the next check turns the switch on.
TEST_F(DispatcherTest, W4L1SwitchFollowsTheRingCollider) {
    Level l("android-phone");
    SceneOptions o;
    o.extra = [](eng::Engine& e) { e.createObject("Steam Ring").addComponent<eng::BoxCollider2D>().setTrigger(true); };
    l.load("W4L1", o);
    l.frame();
    // Has to stop the test here: were the switch already on, the last two checks would pass
    // without the collider's removal doing anything.
    ASSERT_FALSE(UniversalControls::switchAllowed);
    l.e().destroy(*l.find("Steam Ring")->getComponent<eng::BoxCollider2D>());
    l.frame();
    l.controls().AbilitiesCheck();
    EXPECT_TRUE(UniversalControls::switchAllowed);
    EXPECT_TRUE(l.find("Switch Button")->getComponent<eng::ui::Image>()->enabled());
}

// The pack does not run the table: a pack level keeps the switches of the cat level before it.
TEST_F(DispatcherTest, PackLevelKeepsThePreviousSwitches) {
    Level l;
    l.load("W8L2");
    l.frame();
    // A mixed state is needed as the starting point. The table gives LP1L1 and LP1L30 all three
    // abilities, so a table run for the next level would be expected to turn steam and switch on
    // and fail the checks below.
    ASSERT_EQ(Abilities(UniversalControls::steamAllowed, UniversalControls::switchAllowed, UniversalControls::summonAllowed),
              Abilities(false, false, true));
    l.load("LP1L12", {.cat = false, .extra = [](eng::Engine& e) { e.createObject("Real Companion"); }});
    l.frame();
    EXPECT_FALSE(UniversalControls::steamAllowed);
    EXPECT_FALSE(UniversalControls::switchAllowed);
    EXPECT_TRUE(UniversalControls::summonAllowed);
}

}  // namespace
