// The main menu's panels: slide timing, the focus after each slide, the Cancel rule, the unlock
// notice, the quit road and the links.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/graphic.h"
#include "tests/menus/main_menu/menu_fixture.h"

namespace {

using menu_test::Menu;

// A click handled in frame F: both phases take 20 steps, so with animations on the panel stands
// exactly at 0 only from the end of frame F+39; with animations off from the end of F+19.
TEST(TitleScreenPanels, SlideTimingWithAndWithoutMenuAnimations) {
    {
        Menu m;
        m.open();
        ASSERT_TRUE(m.g.click("Settings Button"));  // the release frame is F
        // The click returns with frame F already run, so 38 more frames reach the end of F+38, one
        // short of the 40 that two phases of 20 steps need.
        m.g.runFrames(38);
        EXPECT_NE(m.y("Setting Screen"), 0.0f) << "end of F+38";
        // The slide closes in on its goal without reaching it, so being near 0 is not the same as
        // being placed. Only the last step puts the panel at exactly 0.
        EXPECT_LT(m.y("Setting Screen"), 0.01f) << "close, though";
        m.g.runFrames(1);
        EXPECT_EQ(m.y("Setting Screen"), 0.0f) << "end of F+39";
        EXPECT_EQ(m.y("Title Screen"), 800.0f);
    }
    {
        Menu m;
        m.open();
        // At this speed one step covers the whole distance, but the phases still count their 20
        // steps. The speed is a static member, shared by all title screens rather than owned by
        // this menu.
        game::TitleScreen::menuAnimationSpeed = 1e10f;
        ASSERT_TRUE(m.g.click("Settings Button"));
        EXPECT_EQ(m.y("Title Screen"), 800.0f) << "the first step lands";
        // Frames F to F+18 make 19 steps, so the first phase has one left and the settings panel
        // has not moved yet.
        m.g.runFrames(18);
        EXPECT_EQ(m.y("Setting Screen"), 800.0f) << "phase 1 still runs its 20 steps";
        m.g.runFrames(1);
        EXPECT_EQ(m.y("Setting Screen"), 0.0f) << "end of F+19";
    }
}

TEST(TitleScreenPanels, EachSlideEndsWithItsFocusWhenAControllerIsConnected) {
    using Handler = void (game::TitleScreen::*)();
    struct Case {
        const char* name;
        Handler handler;
        const char* platform;
        const char* focus;
    };
    const Case cases[] = {
        {"credits", &game::TitleScreen::CreditsButtonFunctionActivationFunction, "linux", "Credits Back Button"},
        {"credits back", &game::TitleScreen::CreditsBackButtonFunctionActivationFunction, "linux", "Start Button"},
        {"settings", &game::TitleScreen::SettingsButtonFunctionActivationFunction, "linux", "Resolution Dropdown"},
        {"settings, web", &game::TitleScreen::SettingsButtonFunctionActivationFunction, "web", "Fog Toggle"},
        {"settings back", &game::TitleScreen::SettingsBackButtonFunctionActivationFunction, "linux", "Start Button"},
        {"key mapping", &game::TitleScreen::KeyMappingButtonFunctionActivationFunction, "linux",
         "Select Keyboard Mappings Button"},
        {"key mapping back", &game::TitleScreen::KeyMappingBackButtonFunctionActivationFunction, "linux",
         "Resolution Dropdown"},
        {"extras", &game::TitleScreen::ExtrasButtonFunctionActivationFunction, "linux", "Test Levels Button"},
        {"extras back", &game::TitleScreen::ExtrasBackButtonFunctionActivationFunction, "linux", "Start Button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With a controller, a back handler is expected to focus a fixed control. With the
        // keyboard, as at the end of this test, the focus returns to the button that opened the
        // panel.
        Menu m({.platform = c.platform, .levelUnlock = 90, .controllers = {"Pad"}});
        m.open();
        // Clearing the selection first means the expected name can only come from the slide.
        // Otherwise a back case could pass on a "Start Button" that was selected beforehand.
        eng::ui::EventSystem::find(m.g.e())->setSelected(nullptr);
        (m.title().*c.handler)();
        // The two phases take 40 frames, and one more leaves room for the focus to be set.
        m.g.runFrames(41);
        EXPECT_EQ(m.g.selectedName(), c.focus);
    }
    // Without a controller the keyboard's focus follows too: the panel's first control, and
    // back on the title the button that opened the panel.
    Menu m;
    // Opening and closing run on the same menu here, because the expected focus on the way back
    // depends on which button opened the panel.
    m.open();
    m.title().SettingsButtonFunctionActivationFunction();
    m.g.runFrames(41);
    EXPECT_EQ(m.g.selectedName(), "Resolution Dropdown");
    m.title().SettingsBackButtonFunctionActivationFunction();
    m.g.runFrames(41);
    EXPECT_EQ(m.g.selectedName(), "Settings Button");
}

TEST(TitleScreenPanels, CancelSlidesBackOnlyFromAPanelThatStandsShown) {
    using Handler = void (game::TitleScreen::*)();
    struct Case {
        const char* name;
        std::vector<Handler> open;  // handlers run (one slide each) before Cancel
        const char* shown;          // the panel at y 0 after Cancel and its slide
    };
    // Key mapping is the one panel that Cancel leaves standing. It is opened through the settings,
    // so its case runs two handlers.
    const std::vector<Case> cases = {
        {"title", {}, "Title Screen"},
        {"credits", {&game::TitleScreen::CreditsButtonFunctionActivationFunction}, "Title Screen"},
        {"settings", {&game::TitleScreen::SettingsButtonFunctionActivationFunction}, "Title Screen"},
        {"extras", {&game::TitleScreen::ExtrasButtonFunctionActivationFunction}, "Title Screen"},
        {"key mapping",
         {&game::TitleScreen::SettingsButtonFunctionActivationFunction,
          &game::TitleScreen::KeyMappingButtonFunctionActivationFunction},
         "Key Mapping Screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu m({.levelUnlock = 90});
        m.open();
        game::TitleScreen::menuAnimationSpeed = 1e10f;
        for (Handler h : c.open) {
            (m.title().*h)();
            // Each slide must finish before the next handler or Cancel, since a panel still on its
            // way does not count as shown.
            m.g.runFrames(41);
        }
        m.g.cancel();
        // The full slide time passes even where nothing should move, so an unwanted slide would
        // show up in the positions below.
        m.g.runFrames(41);
        for (const char* p : {"Title Screen", "Credits Screen", "Setting Screen", "Extras Screen", "Key Mapping Screen"})
            EXPECT_EQ(m.y(p), std::string(p) == c.shown ? 0.0f : 800.0f) << p;
    }
}

TEST(TitleScreenPanels, CancelDuringTheSlideInDoesNothingUntilThePanelIsPlaced) {
    Menu m;
    m.open();
    m.title().CreditsButtonFunctionActivationFunction();
    // After 30 of the 40 frames the title's phase is over and the credits are halfway through
    // their own 20 steps.
    m.g.runFrames(30);
    m.g.cancel();  // y is near 0 but not placed
    // This makes 50 frames in all, past the slide's end. Had Cancel been remembered and acted on
    // late, the panel would already have left 0.
    m.g.runFrames(20);
    EXPECT_EQ(m.y("Credits Screen"), 0.0f) << "the slide-in finished; nothing slid it back";
    m.g.cancel();
    m.g.runFrames(41);
    EXPECT_EQ(m.y("Credits Screen"), 800.0f);
    EXPECT_EQ(m.y("Title Screen"), 0.0f);
}

TEST(TitleScreenPanels, ArrowKeysAndReturnDriveTheMenuAndEscapeComesBack) {
    Menu m;
    m.open();
    ASSERT_EQ(m.g.selectedName(), "Start Button");
    m.g.press(eng::Key::DownArrow);
    EXPECT_EQ(m.g.selectedName(), "Settings Button") << "extras are hidden before the track is done";
    m.g.submit();
    m.g.runFrames(41);
    EXPECT_EQ(m.y("Setting Screen"), 0.0f);
    m.g.cancel();
    m.g.runFrames(41);
    EXPECT_EQ(m.y("Setting Screen"), 800.0f);
    EXPECT_EQ(m.y("Title Screen"), 0.0f);
    // A controller's d-pad moves the focus too.
    m.g.input().script().push(eng::InputFrame().setControllers({"Pad"}).setDpadY(-1));
    // The release in the second frame makes this a single press. The focus came back to "Settings
    // Button", so one step down reaches "Credits Button".
    m.g.input().script().push(eng::InputFrame().setDpadY(0));
    m.g.runFrames(2);
    EXPECT_EQ(m.g.selectedName(), "Credits Button");
}

// Reads the file on disk rather than the settings in memory, so a value found here has really been
// saved.
nlohmann::json storedSettings(road::TestGame& g) {
    return nlohmann::json::parse(testing_support::readFile(g.folder() / "config" / "settings.json"));
}

TEST(TitleScreenPanels, UnlockNoticeShowsOnceAfterOneSecond) {
    Menu m;
    m.g.settings().setInt("ShowUnlockMessage", 1);
    m.open();  // the notice's wait began in this frame
    eng::Object* notice = m.g.find("Unlock Notification");
    ASSERT_NE(notice, nullptr);
    m.g.runFrames(58);
    EXPECT_EQ(notice->transform().localScale().x, 0.0f) << "hidden before 1 s";
    // The 58 frames above and these 2 make 60 after the opening frame, which is the one second.
    const int shownAfter = m.g.runUntil([&] { return notice->transform().localScale().x == 1.0f; }, 5);
    EXPECT_EQ(shownAfter, 2);
    EXPECT_EQ(m.g.selectedName(), "Unlock Notification Done Button");
    EXPECT_EQ(storedSettings(m.g)["ShowUnlockMessage"], 0) << "saved before it shows";
    ASSERT_TRUE(m.g.click("Unlock Notification Done Button"));
    m.g.runFrames(1);
    // Closing removes the notice object, whereas a notice that was never due stays in the scene at
    // scale 0, as checked below.
    EXPECT_EQ(m.g.find("Unlock Notification"), nullptr);
    EXPECT_EQ(storedSettings(m.g)["ShowUnlockMessage"], 0);
    // Absent or 0: no notice.
    Menu quiet;
    quiet.open();
    quiet.g.runFrames(70);
    EXPECT_EQ(quiet.g.find("Unlock Notification")->transform().localScale().x, 0.0f);
}

TEST(TitleScreenPanels, QuitRoadPerEditionAndPlatform) {
    struct Case {
        const char* platform;
        bool marker, web;
        bool endsProcess;
    };
    // Whether the process ends follows the platform alone: all four linux cases expect it and the
    // others do not. The marker and the web plugin only change what happens on the way.
    for (Case c : {Case{"linux", true, false, true}, Case{"linux", false, true, true}, Case{"linux", true, true, true},
                   Case{"linux", false, false, true}, Case{"windows", true, false, false},
                   Case{"windows", false, true, false}, Case{"windows", true, true, false},
                   Case{"android-phone", false, false, false}}) {
        SCOPED_TRACE(std::string(c.platform) + (c.marker ? " store" : "") + (c.web ? " web" : ""));
        Menu m({.platform = c.platform, .webPlugin = c.web, .storeMarker = c.marker});
        m.open();
        // A setting changed and never saved by its screen: the process end must not lose it.
        m.g.settings().setInt("MenuAnimationsSetting", 0);
        // Looked up before the exit, while the marker can still be found. No frame runs
        // afterwards, so the pointer can still be asked whether removal is pending.
        eng::Object* marker = m.g.find("This is not Steam");
        m.title().ExitButton();
        if (marker) {
            EXPECT_TRUE(marker->removalPending()) << "the marker goes before the game ends";
        }
        EXPECT_EQ(m.g.log.contains("Host page function called: plimsa.exit"), c.web && !c.marker)
            << "the host page only without the marker";
        EXPECT_TRUE(m.g.e().quitRequested());
        // The list holds one exit code for each process end, so {0} means exactly one end with
        // code 0.
        EXPECT_EQ(m.g.processEnds, c.endsProcess ? std::vector<int>{0} : std::vector<int>{});
        if (c.endsProcess) {
            EXPECT_EQ(storedSettings(m.g)["MenuAnimationsSetting"], 0);
        }
    }
}

TEST(TitleScreenPanels, LinksOpenTheirAddressesOnly) {
    Menu m;
    m.open();
    ASSERT_TRUE(m.g.click("Chat Link Button"));
    ASSERT_TRUE(m.g.click("Social Link Button"));
    ASSERT_TRUE(m.g.click("Blog Link Button"));
    EXPECT_EQ(m.g.openedUrls, (std::vector<std::string>{std::string(game::TitleScreen::kCommunityChatAddress),
                                                        std::string(game::TitleScreen::kSocialAccountAddress),
                                                        std::string(game::TitleScreen::kBlogAddress)}));
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    for (const std::string& url : m.g.openedUrls) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
}

}  // namespace
