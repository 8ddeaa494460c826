// The extras panel: its tabs, the focus into the open tab, the songs and the test scenes.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/menus/extras/extras_screen_script.h"
#include "tests/menus/main_menu/menu_fixture.h"

namespace {

using menu_test::Menu;

// Works the extras panel inside an opened main menu, partly through its component's methods and
// partly through button clicks. A test builds a Menu with chosen progress and calls open() before
// this lookup, which needs the panel to exist. Results are read from the scene: which contents are
// active, where the buttons' navigation leads, what the audio sources do and which scene or
// address was opened.
game::ExtrasScreenScript& extras(Menu& m) {
    return *m.g.find("Extras Screen")->getComponent<game::ExtrasScreenScript>();
}

TEST(ExtrasScreen, TabsOpenOneContentAndPointTheColumnIntoIt) {
    Menu m({.levelUnlock = 90});
    m.open();
    const char* contents[] = {"Test Levels Content", "Unused Music Content", "Development Notes Content",
                              "Cat Content", "Distant Autumn Content"};
    using Handler = void (game::ExtrasScreenScript::*)();
    // One row per tab: the method that opens it, its index in contents, and the control to its
    // right, null where the content has nothing to focus.
    struct Tab {
        Handler select;
        int open;
        const char* right;
    };
    const Tab tabs[] = {{&game::ExtrasScreenScript::SelectTestLevels, 0, "Test Level Game Button"},
                        {&game::ExtrasScreenScript::SelectUnusedMusic, 1, "Play Song 1 Button"},
                        {&game::ExtrasScreenScript::SelectDevNotes, 2, nullptr},
                        {&game::ExtrasScreenScript::SelectCat, 3, nullptr},
                        {&game::ExtrasScreenScript::SelectDistantAutumn, 4, "Story Button"}};
    bool first = true;
    for (const Tab& t : tabs) {
        if (!first) (extras(m).*t.select)();  // at start the test-levels tab is open already
        first = false;
        SCOPED_TRACE(contents[t.open]);
        // find() passes over inactive objects, so a closed tab's content comes back as null.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(m.g.find(contents[i]) != nullptr, i == t.open) << contents[i];
        // The whole column is checked, the close button included, because changing the tab must
        // redirect every one of these buttons.
        for (const char* b : {"Test Levels Button", "Unused Music Button", "Development Notes Button", "Cat Button",
                              "Close Extras Screen Button", "Distant Autumn Button"}) {
            auto* right = m.control(b)->navigation().right.get();
            // Names are compared so that a missing neighbour and a wrong one both give a readable
            // failure.
            EXPECT_EQ(right ? right->object().name() : std::string("(none)"), t.right ? t.right : "(none)") << b;
        }
    }
}

TEST(ExtrasScreen, SongsPlayOverTheMutedMenuMusic) {
    Menu m({.levelUnlock = 90});
    m.open();
    auto& x = extras(m);
    auto* menuMusic = m.g.find("Menu Music")->getComponent<eng::AudioSource>();
    auto* songs = m.g.find("Extras Songs")->getComponent<eng::AudioSource>();
    x.PlaySong1();
    EXPECT_TRUE(menuMusic->mute());
    EXPECT_EQ(songs->clip(), x.song1);
    // The second song replaces the clip on the same source, and the menu music has to stay muted
    // through the change.
    x.PlaySong3();
    EXPECT_EQ(songs->clip(), x.song3);
    EXPECT_TRUE(songs->isPlaying());
    EXPECT_TRUE(menuMusic->mute());
    x.StopAllSongs();
    EXPECT_FALSE(songs->isPlaying());
    EXPECT_FALSE(menuMusic->mute());
    // Stopping with nothing playing must leave the music audible; a stop that merely flipped the
    // mute would silence it here.
    x.StopAllSongs();
    EXPECT_FALSE(menuMusic->mute());
}

TEST(ExtrasScreen, TestScenesAndTheStory) {
    for (const char* button : {"Test Level Game Button", "Test Level Office Button"}) {
        // A fresh menu for each button, because the click leaves the menu scene.
        Menu m({.levelUnlock = 90});
        m.open();
        // So fast that the panel's movement is over well within the 41 frames before the click.
        game::TitleScreen::menuAnimationSpeed = 1e10f;
        m.title().ExtrasButtonFunctionActivationFunction();
        m.g.runFrames(41);
        ASSERT_TRUE(m.g.click(button));
        m.g.runFrames(1);
        EXPECT_EQ(m.g.scene(), std::string(button) == "Test Level Game Button" ? "Game" : "Office");
        // Lets the new room's objects start and run, so that errors they raise are recorded before
        // failures() is read.
        m.g.runFrames(3);
        EXPECT_EQ(m.g.failures(), std::vector<std::string>{}) << "the test room has what the cat needs";
        EXPECT_NE(m.g.find("Liquid 0"), nullptr);
    }
    Menu m({.levelUnlock = 90});
    m.open();
    extras(m).ReadStory();
    // Comparing the whole list also proves that the address was opened just once.
    EXPECT_EQ(m.g.openedUrls, std::vector<std::string>{std::string(game::ExtrasScreenScript::kStoryAddress)});
}

}  // namespace
