// The main menu's start-up: the unlock gates, the volume, the music, the focus and the
// platform differences.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "tests/menus/main_menu/menu_fixture.h"

namespace {

using menu_test::Menu;

// Each case builds a fresh Menu and runs the start-up once, then compares the extras, the packs
// and the focus links with one expected gate state.
TEST(TitleScreenStart, UnlockGatesFollowTheMainTrack) {
    struct Case {
        int levelUnlock;
        bool open;  // the extras and the other packs
    };
    // 88 and 89 sit on either side of the gate. 90 shows that it stays open above 89, so the rule
    // is a threshold and not a match on one value.
    for (Case c : {Case{0, false}, Case{88, false}, Case{89, true}, Case{90, true}}) {
        SCOPED_TRACE(c.levelUnlock);
        Menu m({.levelUnlock = c.levelUnlock});
        m.open();
        EXPECT_EQ(m.g.find("Extras Button") != nullptr, c.open);
        EXPECT_EQ(m.g.find("Player") == nullptr, c.open) << "the menu's cat goes once the track is done";
        // The scene places them at -75, -125, -175; they close up by 25 over the hidden extras button.
        const float lift = c.open ? 0.0f : 25.0f;
        // With the gate shut the three buttons stand at -50, -100 and -150. With it open the lift
        // is 0 and they keep their scene places.
        EXPECT_EQ(m.y("Settings Button"), -75.0f + lift);
        EXPECT_EQ(m.y("Credits Button"), -125.0f + lift);
        EXPECT_EQ(m.y("Exit Button"), -175.0f + lift);
        // The down link of one button and the up link of the next are separate fields, so both
        // directions are checked. With the extras hidden, each must skip over that button.
        EXPECT_EQ(m.downOf("Start Button"), c.open ? "Extras Button" : "Settings Button");
        auto* settingsUp = m.control("Settings Button")->navigation().up.get();
        // The up link may be empty. Mapping null to an empty name makes that case fail as a name
        // mismatch instead of dereferencing null.
        EXPECT_EQ(settingsUp ? settingsUp->object().name() : "", c.open ? "Extras Button" : "Start Button");
        for (const char* pack : {"Level Pack 1 Button", "Level Pack 2 Button"})
            EXPECT_EQ(m.control(pack)->interactable(), c.open) << pack;
        // The two booleans are compared with each other, so "Locked" must be there while the gate
        // is shut and gone once it is open. The text of an open pack is left free.
        for (const char* label : {"Level Pack 1 Button Text", "Level Pack 2 Button Text"})
            EXPECT_EQ(m.any(label)->getComponent<eng::ui::Text>()->text == "Locked", !c.open) << label;
        auto& pack0 = m.control("Level Pack 0 Button")->navigation();
        // Shut means that both links are empty. Open asks for at least one of them, since the left
        // side turns false as soon as either is set.
        EXPECT_EQ(!pack0.left && !pack0.right, !c.open) << "pack 0's sideways links";
        // Focus links into the level select, whatever the gate.
        EXPECT_EQ(m.downOf("World 5 Button"), "Level 1");
        EXPECT_EQ(m.downOf("World 3 Companion Button"), "Companion Level 1");
        auto* up = m.control("Level Pack 2 Button")->navigation().up.get();
        EXPECT_EQ(up ? up->object().name() : "", "Level 10");
        EXPECT_EQ(m.title().levelSelectCanvas.get(), m.any("Level Select Canvas"));
    }
}

TEST(TitleScreenStart, ListenerVolumeTimeScaleAndCursor) {
    struct Case {
        int stored;  // -1: absent
        float volume;
    };
    // Stored volumes are percentages, so 50 becomes 0.5. The cases -1 and 0 differ on purpose: an
    // absent key gives full volume, while a stored 0 must stay silent.
    for (Case c : {Case{-1, 1.0f}, Case{50, 0.5f}, Case{0, 0.0f}, Case{100, 1.0f}}) {
        SCOPED_TRACE(c.stored);
        Menu m;
        if (c.stored >= 0) {
            // A store past its first run, so the settings screen keeps the stored volume.
            m.g.settings().setInt("SettingsSet", 1);
            m.g.settings().setInt("MainVolumeSetting", c.stored);
        }
        // The time scale and the cursor are put in the opposite state before the start-up, so the
        // expectations below hold only if the start-up resets both.
        m.g.e().time().setTimeScale(0.0f);
        m.g.input().setCursorVisible(false);
        m.open();
        EXPECT_FLOAT_EQ(m.g.audio().listenerVolume(), c.volume);
        EXPECT_EQ(m.g.e().time().timeScale(), 1.0f);
        EXPECT_TRUE(m.g.input().cursorVisible());
    }
}

TEST(TitleScreenStart, MusicIsMadeOnceAndRestartedOnReturn) {
    Menu m;
    m.open();
    // This has to be an ASSERT, because the lines below dereference the object that it counts.
    ASSERT_EQ(m.g.e().findAll("Music(Clone)").size(), 1u);
    eng::Object* music = m.g.find("Music(Clone)");
    auto* source = music->getComponent<eng::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    // The music player keeps its object across scene loads; here the test does.
    m.g.e().keepAlive(*music);
    // Stopped before the reload, so that isPlaying() afterwards proves a restart and not a clip
    // that simply ran on.
    source->stop();
    m.g.e().loadScene("Main Menu");
    m.g.runFrames(2);
    EXPECT_EQ(m.g.e().findAll("Music(Clone)").size(), 1u);
    // A count of one would also pass if the old player had been replaced by a new one. Comparing
    // the pointers shows that it is the kept object.
    EXPECT_EQ(m.g.find("Music(Clone)"), music);
    EXPECT_TRUE(source->isPlaying()) << "played again from the start";
}

TEST(TitleScreenStart, StartButtonHasTheFocusOnDesktopsOnly) {
    struct Case {
        const char* platform;
        std::vector<std::string> controllers;
        const char* selected;
    };
    // Platform and controllers are mixed so that they can't be confused: Linux without a pad gets
    // the focus, and an iOS tablet with a pad doesn't.
    for (const Case& c : {Case{"linux", {}, "Start Button"}, Case{"windows", {"Pad"}, "Start Button"},
                          Case{"android-phone", {}, "(nothing)"}, Case{"ios-tablet", {"Pad"}, "(nothing)"}}) {
        SCOPED_TRACE(c.platform);
        Menu m({.platform = c.platform, .controllers = c.controllers});
        m.open();
        EXPECT_EQ(m.g.selectedName(), c.selected);
    }
}

TEST(TitleScreenStart, PhonesAndTheWebShowThreeCentredSectionsAndTheWebNoSocialLinks) {
    struct Case {
        const char* platform;
        bool web;
        bool threeSections;
    };
    for (Case c : {Case{"linux", false, false}, Case{"android-phone", false, true}, Case{"web", true, true}}) {
        SCOPED_TRACE(c.platform);
        Menu m({.platform = c.platform, .webPlugin = c.web});
        m.open();
        m.g.runFrames(1);
        EXPECT_EQ(m.g.find("Section 1") == nullptr, c.threeSections);
        EXPECT_EQ(m.g.find("Social Buttons Parent") == nullptr, c.threeSections) << "inside Section 1 or removed";
        if (c.threeSections) {
            // The three remaining sections lie 200 apart, with the middle one at 0.
            EXPECT_EQ(m.x("Section 2"), -200.0f);
            EXPECT_EQ(m.x("Section 3"), 0.0f);
            EXPECT_EQ(m.x("Section 4"), 200.0f);
        }
        auto* canvas = m.g.find("Canvas")->getComponent<eng::ui::Canvas>();
        EXPECT_EQ(canvas->matchWidthOrHeight, c.web ? 0.5f : 0.0f);
        // Phones keep no key mapping; desktops no phone sign-in objects.
        EXPECT_EQ(m.g.find("Map Controls") == nullptr, std::string(c.platform) == "android-phone");
        EXPECT_EQ(m.g.find("Level Select Back Button"), nullptr);
    }
}

TEST(TitleScreenStart, PanelsArePlacedAndTheSettingsPanelIsActive) {
    Menu m;
    m.open();
    // The title screen rests at 0 and the other panels wait at 800, the height to which the
    // settings panel also returns when it is closed.
    EXPECT_EQ(m.y("Title Screen"), 0.0f);
    for (const char* p : {"Credits Screen", "Setting Screen", "Extras Screen", "Key Mapping Screen"})
        EXPECT_EQ(m.y(p), 800.0f) << p;
    // Comparing with an empty list, instead of checking its size, prints any logged lines when
    // this fails.
    EXPECT_EQ(m.g.failures(), std::vector<std::string>{});
}

}  // namespace
