// The start-up road as a player meets it: boot, the intro, the main menu, per edition.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/game_road.h"

namespace {

constexpr const char* kMarker = "This is not Steam";

// Every edition reaches "Intro" at once and "Main Menu" after the intro's fades (about 9 s at
// 60 frames per second; much earlier would mean a fade ended by mistake).
TEST(StartUpRoad, BootIntroAndMainMenuOnEveryEdition) {
    struct Case {
        const char* platform;
        bool markerStays;
    };
    for (Case c : {Case{"linux:store", true}, Case{"windows:store", true}, Case{"linux:plain", false},
                   Case{"android-phone", false}, Case{"ios-tablet", false}}) {
        SCOPED_TRACE(c.platform);
        road::TestGame g({.platform = c.platform});
        g.boot();
        EXPECT_EQ(g.runUntilScene("Intro", 2), 1);
        EXPECT_EQ(g.e().findAll(kMarker).size(), c.markerStays ? 1u : 0u) << "in the intro";
        const int frames = g.runUntilScene("Main Menu", 700);
        EXPECT_GE(frames, 500);
        g.runFrames(2);
        EXPECT_EQ(g.e().findAll(kMarker).size(), c.markerStays ? 1u : 0u) << "in the menu";
        EXPECT_EQ(g.failures(), std::vector<std::string>{});
    }
}

// The store marker outlives every scene load, and a second marker in a boot scene leaves one.
TEST(StartUpRoad, StoreMarkerIsKeptOnceThroughLaterScenes) {
    road::TestGame g({.platform = "linux:store"});
    g.boot();
    g.runFrames(1);
    // A second boot (for instance a boot scene with a second copy) keeps only the newcomer.
    eng::Object* first = g.find(kMarker);
    ASSERT_NE(first, nullptr);
    g.e().loadScene("Boot");
    g.runFrames(3);
    ASSERT_EQ(g.e().findAll(kMarker).size(), 1u);
    EXPECT_NE(g.find(kMarker), first);
    g.e().loadScene("Game");
    g.runFrames(3);
    EXPECT_EQ(g.e().findAll(kMarker).size(), 1u);
}

// On phones the marker is gone from the second frame on, so nothing later sees the store edition.
TEST(StartUpRoad, PhoneMarkerRemovesItselfInTheBootFrame) {
    road::TestGame g({.platform = "android-phone"});
    g.boot();
    g.runFrames(1);
    EXPECT_EQ(g.scene(), "Intro");
    EXPECT_EQ(g.e().findAll(kMarker, true).size(), 0u);
}

}  // namespace
