// The action handlers' guards: forms that exclude each other, the jump of all nine bodies on one
// body's permission, the pause, releases with control off, and a level without the cat.
#include <gtest/gtest.h>

#include "tests/cat/controls/dispatcher_fixture.h"

namespace {

using dispatcher_test::DispatcherTest;
using dispatcher_test::Level;
using eng::InputFrame;
using eng::Key;
using game::PlayerLiquidControl;
using game::UniversalControls;

// Puts the cat's dispatcher into a chosen state, triggers an action and reads the flags of nine
// bodies to see whether the action was let through. The table tests call the handlers directly and
// check before another frame runs, so the result is the handler's own and not the frame routine's.
// The later tests send keys through whole frames, and the last two load levels where the cat is
// missing or a hero block came first. State is arranged after the level has run some frames,
// because set-up would otherwise still be pending.
struct GuardCase {
    const char* name;
    std::function<void(Level&)> arrange;  // state before the action
    std::function<void(UniversalControls&)> act;
    std::function<bool(Level&)> expected;  // holds after the action
};

// The predicate gets the body index, and the first failure ends the loop. One body left behind,
// say index 8, is enough to fail a case.
bool allNine(Level&, std::function<bool(int)> pred) {
    for (int i = 0; i < 9; ++i)
        if (!pred(i)) return false;
    return true;
}

// Writes the flag straight into the bodies instead of calling a handler, so no guard takes part in
// building the starting state. The member pointer lets one helper serve both isSteam and isLiquid.
void setAll(Level& l, bool PlayerLiquidControl::*flag, bool v) {
    for (int i = 0; i < 9; ++i) l.plc(i).*flag = v;
}

TEST_F(DispatcherTest, HandlerGuards) {
    // The two rows on mixed forms check both flags: the new form must stay off and the old one
    // must stay on. Checking the new form alone would miss a handler that drops the cat back to
    // normal.
    const GuardCase cases[] = {
        {"liquid is refused in steam", [](Level& l) { setAll(l, &PlayerLiquidControl::isSteam, true); },
         [](UniversalControls& c) { c.LiquidButton(); },
         [](Level& l) { return allNine(l, [&](int i) { return !l.plc(i).isLiquid && l.plc(i).isSteam; }); }},
        {"steam is refused in liquid", [](Level& l) { setAll(l, &PlayerLiquidControl::isLiquid, true); },
         [](UniversalControls& c) { c.SteamButton(); },
         [](Level& l) { return allNine(l, [&](int i) { return !l.plc(i).isSteam && l.plc(i).isLiquid; }); }},
        {"liquid from normal form reaches all nine", [](Level&) {}, [](UniversalControls& c) { c.LiquidButton(); },
         [](Level& l) { return allNine(l, [&](int i) { return l.plc(i).isLiquid; }); }},
        {"steam is refused while paused", [](Level& l) { l.controls().paused = true; },
         [](UniversalControls& c) { c.SteamButton(); },
         [](Level& l) { return allNine(l, [&](int i) { return !l.plc(i).isSteam; }); }},
        {"liquid is refused with control off", [](Level& l) { l.controls().controlAllowed = false; },
         [](UniversalControls& c) { c.LiquidButton(); },
         [](Level& l) { return allNine(l, [&](int i) { return !l.plc(i).isLiquid; }); }},
        {"liquid release works with control off",
         [](Level& l) {
             // The form has to be on beforehand; otherwise the release would pass without having
             // done anything.
             setAll(l, &PlayerLiquidControl::isLiquid, true);
             l.controls().controlAllowed = false;
         },
         [](UniversalControls& c) { c.LiquidButtonUp(); },
         [](Level& l) { return allNine(l, [&](int i) { return !l.plc(i).isLiquid; }); }},
        {"steam release works with control off",
         [](Level& l) {
             setAll(l, &PlayerLiquidControl::isSteam, true);
             l.controls().controlAllowed = false;
         },
         [](UniversalControls& c) { c.SteamButtonUp(); },
         [](Level& l) { return allNine(l, [&](int i) { return !l.plc(i).isSteam; }); }},
        {"jump release works with control off",
         [](Level& l) {
             // Set by hand, so a false value afterwards can come only from the release, with no
             // jump needed first.
             for (int i = 0; i < 9; ++i) l.jump(i).climbing = true;
             l.controls().controlAllowed = false;
         },
         [](UniversalControls& c) { c.JumpButtonUp(); },
         [](Level& l) { return allNine(l, [&](int i) { return !l.jump(i).climbing; }); }},
        {"a direction is refused with control off", [](Level& l) { l.controls().controlAllowed = false; },
         [](UniversalControls& c) { c.LeftButton(); },
         [](Level& l) { return allNine(l, [&](int i) { return !l.plc(i).goLeft; }); }},
    };
    for (const GuardCase& g : cases) {
        SCOPED_TRACE(g.name);
        // A fresh level for every row keeps flags and guards set by one row out of the next.
        Level l;
        l.load("Game");
        l.frames(3);
        g.arrange(l);
        // No frame runs between arrange, act and the check, so nothing else can change the flags
        // in between.
        g.act(l.controls());
        EXPECT_TRUE(g.expected(l));
    }
}

// One body's permission is enough for all nine to jump; the pause and the other guards refuse.
TEST_F(DispatcherTest, JumpNeedsOneEntryAndNoPause) {
    struct Case {
        const char* name;
        int entry;  // -1: none set
        bool paused, controlAllowed;
        bool jumps;
    };
    // The paused row leaves controlAllowed true, although a real pause turns it off too. That way
    // the row tests the paused flag by itself and can't pass thanks to the control guard.
    const Case cases[] = {{"entry 4 alone", 4, false, true, true},
                          {"entry 8 alone", 8, false, true, true},
                          {"no entry", -1, false, true, false},
                          {"paused, even with control on", 4, true, true, false},
                          {"control off", 4, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level l;
        l.load("Game", {.floor = false});
        l.frames(10);  // past the bodies' jump cool-down
        auto& ctl = l.controls();
        // Drops any permission gathered during the ten frames. For entry 4 the array then holds
        // true at index 4 and false at the other eight; for -1 the write below is skipped, as -1
        // is no valid index.
        ctl.takeJumpCommand.fill(false);
        if (c.entry >= 0) ctl.takeJumpCommand[c.entry] = true;
        ctl.paused = c.paused;
        ctl.controlAllowed = c.controlAllowed;
        // Game time moves on with frames and none runs before the check, so a body that jumps is
        // stamped with exactly this value and comparing floats for equality works.
        const float now = l.e().time().time();
        ctl.JumpButton();
        for (int i = 0; i < 9; ++i) {
            // Both sides are booleans: a row that jumps needs the stamp to equal now on every
            // body, and a refused row needs it to differ on every body.
            EXPECT_EQ(l.jump(i).lastSecThatJumped == now, c.jumps) << "body " << i;
            EXPECT_EQ(l.jump(i).climbing, c.jumps) << "body " << i;
        }
    }
}

// The jump key works from the frame routine too, and the jump lock clears the entries.
TEST_F(DispatcherTest, JumpKeyJumpsAndLocks) {
    Level l;
    l.load("Game", {.floor = false});
    l.frames(10);
    l.controls().takeJumpCommand.fill(false);
    l.controls().takeJumpCommand[0] = true;
    std::array<float, 9> vy{};
    // Each body is measured against its own speed from just before the press, since the nine need
    // not move alike.
    for (int i = 0; i < 9; ++i) vy[i] = l.rb(i).velocity().y;
    l.frame(InputFrame().press(Key::Space));
    for (int i = 0; i < 9; ++i) EXPECT_GT(l.rb(i).velocity().y, vy[i]) << "body " << i;
    // The release goes through the key as well, and must end climbing on all nine although only
    // entry 0 gave permission.
    l.frame(InputFrame().release(Key::Space));
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(l.jump(i).climbing);
}

// The companion pack has no cat: no body was ever found, and the cat's actions do nothing.
TEST_F(DispatcherTest, LevelWithoutTheCatIgnoresCatActions) {
    // Declared before the level, so it is already capturing while the level loads and is destroyed
    // after it.
    testing_support::LogCapture log;
    Level l;
    l.load("LP1L3", {.cat = false});
    l.frame();
    auto& c = l.controls();
    EXPECT_FALSE(c.catIsPlayer);
    // With every entry true, a missing jump permission can't be what stops JumpButton below, so
    // the call gets as far as it can without bodies.
    c.takeJumpCommand.fill(true);
    // The list compiles because all the handlers share one signature, which lets the loop deduce a
    // single member pointer type. Presses come before their releases, so a release also runs after
    // its press.
    for (auto act : {&UniversalControls::LiquidButton, &UniversalControls::LiquidButtonUp, &UniversalControls::SteamButton,
                     &UniversalControls::SteamButtonUp, &UniversalControls::JumpButton, &UniversalControls::JumpButtonUp,
                     &UniversalControls::LeftButton, &UniversalControls::RightButton, &UniversalControls::LeftButtonUp,
                     &UniversalControls::RightButtonUp, &UniversalControls::ForceInputEnd, &UniversalControls::SwitchControl,
                     &UniversalControls::SummonButton})
        (c.*act)();
    // Repeats the attempt through the frame routine, which reads keys and may take other paths
    // than the direct calls above.
    l.frame(InputFrame().press(Key::DownArrow).press(Key::Space).press(Key::LeftArrow).press(Key::Z).press(Key::X));
    l.frame(InputFrame().release(Key::DownArrow).release(Key::Space).release(Key::LeftArrow).release(Key::Z));
    EXPECT_EQ(log.count(eng::LogKind::Exception), 0u);
}

// A cat level after a pack level: the pack's hero block is gone, so the cat is steered again.
TEST_F(DispatcherTest, StaleHeroBlockCountsAsAbsent) {
    Level l;
    l.load("LP1L1", {.cat = false, .extra = [](eng::Engine& e) { e.createObject("Real Companion"); }});
    l.frame();
    EXPECT_FALSE(l.controls().catIsPlayer);
    // Loaded into the same Level on purpose: the engine carries over from the pack level, so a
    // leftover reference to the hero block would show up here.
    l.load("W5L1");
    l.frame();
    EXPECT_TRUE(l.controls().catIsPlayer);
    l.frame(InputFrame().press(Key::LeftArrow));
    // allOf gives 1 when the flag is set on all nine bodies, so this proves the key really reaches
    // the cat and not just that catIsPlayer flipped.
    EXPECT_EQ(l.allOf(&PlayerLiquidControl::goLeft), 1);
}

}  // namespace
