// The settings screen: first-run values and repairs, every stored key shown and kept, the
// window, frame-rate and volume settings, mute, and the panel's close button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/menus/settings/settings_screen_script.h"
#include "game/shared/settings_first_run.h"
#include "tests/menus/main_menu/menu_fixture.h"

namespace {

using menu_test::Menu;

// Parses what was really saved, while settings() gives the values in memory. Comparing the two is
// how the tests tell "set" from "saved". A missing or broken file makes the parse throw and fails
// the test.
nlohmann::json onDisk(road::TestGame& g) {
    return nlohmann::json::parse(testing_support::readFile(g.folder() / "config" / "settings.json"));
}

// The result belongs to the loaded scene, so it has to be fetched again after loadScene(), as the
// music test does.
game::SettingsScreenScript& screen(Menu& m) {
    return *m.g.find("Setting Screen")->getComponent<game::SettingsScreenScript>();
}

// The loudest sample of the next tenth of a second of the loopback mix.
float peak(road::TestGame& g) {
    // Rendering moves the mix forward, so two calls in a row hear different stretches of sound.
    // Absolute values are used because samples swing to both sides of zero; exactly 0 means
    // silence.
    float p = 0.0f;
    for (float v : g.audio().renderSeconds(0.1)) p = std::max(p, std::abs(v));
    return p;
}

std::string label(Menu& m, const char* name) { return m.g.find(name)->getComponent<eng::ui::Text>()->text; }

TEST(SettingsScreen, FirstStartWritesEveryFirstRunValueForThePlatform) {
    for (const char* platform : {"linux", "android-phone"}) {
        SCOPED_TRACE(platform);
        Menu m({.platform = platform});
        m.open();
        nlohmann::json disk = onDisk(m.g);
        // The expected values come from the game's own table for this platform, so this proves
        // only that the table reaches the disk. The checks below pin by hand which keys a platform
        // must or must not have.
        for (auto [key, value] : game::firstRunSettings(m.g.platform().identity()))
            EXPECT_EQ(disk[std::string(key)], value) << key;
        // Mute is not among the first-run values; the key appears once the toggle is used.
        EXPECT_FALSE(disk.contains("MuteSetting"));
        const bool desktop = std::string(platform) == "linux";
        for (const char* key : {"43Support", "Screenmanager Is Fullscreen mode", "ResolutionSetting",
                                "TargetFPSSetting", "VsyncSetting"})
            EXPECT_EQ(disk.contains(key), desktop) << key;
        EXPECT_EQ(label(m, "Cat Light Accuracy Display Text"), "4");
        if (desktop) {
            // The stored first-run value is 61, one step above the highest real limit, and is
            // shown as a word.
            EXPECT_EQ(label(m, "Target FPS Display Text"), "Max");
        }
    }
}

TEST(SettingsScreen, RepairsOfOlderStores) {
    Menu m;
    // Marks the first run as done, so the start-up has to fill the gaps in an existing store
    // instead of writing the whole set.
    m.g.settings().setInt("SettingsSet", 1);
    m.open();
    nlohmann::json disk = onDisk(m.g);
    EXPECT_EQ(disk["UseMetaballs"], 1);
    EXPECT_EQ(disk["UseMagnets"], 1);
    // The file lacks the key while the next line finds 100 in memory: this repair lasts on disk
    // only if something saves later.
    EXPECT_FALSE(disk.contains("MusicVolumeSetting")) << "written, not saved";
    EXPECT_EQ(m.g.settings().getInt("MusicVolumeSetting"), 100);
    EXPECT_EQ(m.g.settings().getInt("LavaFogSetting"), 1);
    EXPECT_TRUE(m.g.log.contains("Linux resolution fix applied."));
    // With no window size stored, the Linux repair falls back to 1280 x 720.
    EXPECT_EQ(m.g.settings().getInt("Screenmanager Resolution Width"), 1280);
    EXPECT_EQ(m.g.settings().getInt("Screenmanager Resolution Height"), 720);
    // Sane window keys: no repair.
    Menu sane;
    // A stored size of 1600 x 900 must survive, so the repair's log line has to be absent.
    sane.g.settings().setInt("Screenmanager Resolution Width", 1600);
    sane.g.settings().setInt("Screenmanager Resolution Height", 900);
    sane.open();
    EXPECT_FALSE(sane.g.log.contains("Linux resolution fix applied."));
    // Other desktops leave the window keys to their own platform.
    Menu windows({.platform = "windows"});
    windows.open();
    EXPECT_FALSE(windows.g.log.contains("Linux resolution fix applied."));
    EXPECT_FALSE(windows.g.settings().hasKey("Screenmanager Resolution Width"));
}

// Every toggle shows its stored value after a start-up, and the start-up stores it unchanged;
// flipping a toggle writes its key.
TEST(SettingsScreen, EveryToggleKeepsAndShowsItsStoredValue) {
    struct Row {
        const char* toggle;
        const char* key;
    };
    const Row rows[] = {{"Fog Toggle", "FogSetting"},
                        {"Lava Fog Toggle", "LavaFogSetting"},
                        {"Bloom Toggle", "BloomSetting"},
                        {"Companion Vignette Toggle", "CompanionVignetteSetting"},
                        {"Companion Bloom Toggle", "CompanionBloomSetting"},
                        {"Companion Sun Shafts Toggle", "CompanionSunShaftSetting"},
                        {"Vsync Toggle", "VsyncSetting"},
                        {"Mute Toggle", "MuteSetting"},
                        {"Metaballs Toggle", "UseMetaballs"},
                        {"Magnets Toggle", "UseMagnets"},
                        {"Menu Animations Toggle", "MenuAnimationsSetting"},
                        {"Fullscreen Toggle", "Screenmanager Is Fullscreen mode"}};
    // Both values are tried, because a toggle that ignored its key would still agree with one of
    // them.
    for (int stored : {0, 1}) {
        Menu m;
        m.g.settings().setInt("SettingsSet", 1);
        // Stored before open(), since the toggles take their state from the settings while the
        // menu starts.
        for (const Row& r : rows) m.g.settings().setInt(r.key, stored);
        m.open();
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.toggle) + " stored " + std::to_string(stored));
            EXPECT_EQ(m.g.settings().getInt(r.key), stored);
            EXPECT_EQ(m.g.find(r.toggle)->getComponent<eng::ui::Toggle>()->isOn(), stored == 1);
        }
        // Setting the full-screen toggle to its stored value must not count as the player flipping
        // it, even when that value is 1.
        EXPECT_FALSE(m.g.log.contains("Switching to")) << "no full-screen switch during the start-up";
        // Only toggles that start at off can be flipped by switching them on.
        if (stored == 0) {
            for (const Row& r : rows) {
                if (std::string(r.toggle) == "Fullscreen Toggle") continue;  // staged over frames
                m.g.find(r.toggle)->getComponent<eng::ui::Toggle>()->setIsOn(true);
                EXPECT_EQ(m.g.settings().getInt(r.key), 1) << r.toggle;
            }
        }
    }
}

TEST(SettingsScreen, ResolutionRowsSetTheWindowAndTheFourByThreeFlag) {
    Menu m;
    m.open();
    auto* dropdown = m.g.find("Resolution Dropdown")->getComponent<eng::ui::Dropdown>();
    ASSERT_EQ(dropdown->options.size(), 14u);
    EXPECT_EQ(dropdown->options[11], "2560 x 1140");
    // Runs through all 14 rows, 13 down to 0. Each step after the first picks a different row, so
    // row 0 is reached by a real change as well.
    for (int i = 13; i >= 0; --i) {
        SCOPED_TRACE(i);
        dropdown->setValue(i);
        m.g.runFrames(1);
        const game::Resolution& r = game::kResolutions[i];
        EXPECT_EQ(m.g.settings().getInt("Screenmanager Resolution Width"), r.width);
        EXPECT_EQ(m.g.settings().getInt("Screenmanager Resolution Height"), r.height);
        // Written out by row and not computed from the sizes, so a reordered list is noticed. For
        // these four rows the flag is saved as 1 and the camera stands at -13 instead of -10.
        const bool fourByThree = i == 2 || i == 3 || i == 6 || i == 10;
        EXPECT_EQ(onDisk(m.g)["43Support"], fourByThree ? 1 : 0);
        EXPECT_EQ(onDisk(m.g)["ResolutionSetting"], i) << "the index is saved with the window";
        EXPECT_EQ(m.g.find("Main Camera")->transform().localPosition().z, fourByThree ? -13.0f : -10.0f);
    }
    // The odd height belongs to the list and agrees with the label of row 11, so one cannot be
    // changed without the other.
    EXPECT_EQ(game::kResolutions[11].height, 1140);
}

TEST(SettingsScreen, AStoredIndexOutsideTheListIsKeptAndChangesNoWindow) {
    Menu m;
    m.g.settings().setInt("SettingsSet", 1);
    // With this key present the index is left as it is. The old store in a later test lacks the
    // key and has its index moved.
    m.g.settings().setInt("43Support", 0);
    // Valid rows are 0 to 13. The dropdown cannot show 20 and stands at 0, but that must not be
    // written back over the stored index or set a window size.
    m.g.settings().setInt("ResolutionSetting", 20);
    m.open();
    EXPECT_EQ(m.g.settings().getInt("ResolutionSetting"), 20);
    EXPECT_EQ(m.g.settings().getInt("Screenmanager Resolution Width"), 1280) << "the Linux repair's window only";
    EXPECT_EQ(m.g.settings().getInt("43Support"), 0);
    EXPECT_EQ(m.g.find("Resolution Dropdown")->getComponent<eng::ui::Dropdown>()->value(), 0);
}

// The music player is created by the menu's start-up; the settings panel drives its volume on the
// first menu start and after the menu is loaded again with the player kept.
TEST(SettingsScreen, MusicVolumeReachesTheMusicPlayer) {
    Menu m;
    m.open();
    eng::Object* player = m.g.find("Music(Clone)");
    ASSERT_NE(player, nullptr);
    auto* music = player->getComponent<game::MusicControl>();
    // The panel has to hold the very player the start-up created, or its slider would drive
    // nothing that is heard.
    EXPECT_EQ(screen(m).music.get(), music);
    // The slider counts in percent and the player takes a fraction: 30 / 100 = 0.3.
    m.g.find("Music Volume Slider")->getComponent<eng::ui::Slider>()->setValue(30);
    EXPECT_FLOAT_EQ(music->volume, 0.3f);
    EXPECT_EQ(m.g.settings().getInt("MusicVolumeSetting"), 30);
    // Without this the player would go away with the scene, and the reload would not test that the
    // new panel finds an existing player.
    m.g.e().keepAlive(*player);
    m.g.e().loadScene("Main Menu");
    m.g.runFrames(2);
    EXPECT_EQ(screen(m).music.get(), music);
    // A value that differs from the slider's 30. After muting and unmuting, 0.3 can then only come
    // from the setting, not from a volume remembered at the moment of muting.
    music->volume = 0.9f;
    m.g.find("Mute Toggle")->getComponent<eng::ui::Toggle>()->setIsOn(true);
    EXPECT_EQ(music->volume, 0.0f);
    m.g.find("Mute Toggle")->getComponent<eng::ui::Toggle>()->setIsOn(false);
    EXPECT_FLOAT_EQ(music->volume, 0.3f);
}

TEST(SettingsScreen, OldStoresHaveTheirResolutionIndexMovedOnce) {
    Menu m;
    m.g.settings().setInt("SettingsSet", 1);
    // An index from the older, shorter list: 5 becomes 8, three rows further on, which is a window
    // 1920 wide.
    m.g.settings().setInt("ResolutionSetting", 5);
    m.open();
    EXPECT_EQ(m.g.find("Resolution Dropdown")->getComponent<eng::ui::Dropdown>()->value(), 8);
    EXPECT_EQ(m.g.settings().getInt("ResolutionSetting"), 8);
    EXPECT_EQ(m.g.settings().getInt("Screenmanager Resolution Width"), 1920);
    EXPECT_EQ(m.g.log.count("Player has older version. Resolution dropdown fixed."), 1u);
    EXPECT_EQ(m.g.settings().getInt("43Support"), 0);
    // The second start must leave the index alone; moved again, it would be 11. The log line
    // therefore still counts once.
    m.g.e().loadScene("Main Menu");
    m.g.runFrames(2);
    EXPECT_EQ(m.g.log.count("Player has older version. Resolution dropdown fixed."), 1u);
    EXPECT_EQ(m.g.settings().getInt("ResolutionSetting"), 8);
}

TEST(SettingsScreen, FrameRateSliderAndLabel) {
    // Builds the game directly because this test needs drawing switched on to read the display's
    // frame limit and size.
    road::TestGame g({.platform = "linux", .draw = true});
    g.start("Main Menu");
    g.runFrames(1);
    auto* render = g.e().module<eng::Render>();
    EXPECT_EQ(render->display().targetFrameRate, -1) << "the stored 61 is no limit";
    auto* fps = g.find("Target FPS Slider")->getComponent<eng::ui::Slider>();
    fps->setValue(60);
    EXPECT_EQ(render->display().targetFrameRate, 60);
    EXPECT_EQ(g.find("Target FPS Display Text")->getComponent<eng::ui::Text>()->text, "60");
    EXPECT_EQ(g.settings().getInt("TargetFPSSetting"), 60);
    // 61 is the step for "no limit": the target becomes -1, which no real rate uses, and the label
    // changes from a number to a word.
    fps->setValue(61);
    EXPECT_EQ(render->display().targetFrameRate, -1);
    EXPECT_EQ(g.find("Target FPS Display Text")->getComponent<eng::ui::Text>()->text, "Max");
    g.find("Resolution Dropdown")->getComponent<eng::ui::Dropdown>()->setValue(1);
    // The new window size is checked after a frame has run. Row 1 of the list is 1280 x 800.
    g.runFrames(1);
    EXPECT_EQ(render->width(), 1280);
    EXPECT_EQ(render->height(), 800);
}

TEST(SettingsScreen, MutedAtStartIsSilentAndUnmutingRestoresTheVolumes) {
    Menu m;
    m.g.settings().setInt("SettingsSet", 1);
    m.g.settings().setInt("MuteSetting", 1);
    // The two volumes differ so that a mix-up of main and music volume would show after unmuting.
    m.g.settings().setInt("MainVolumeSetting", 80);
    m.g.settings().setInt("MusicVolumeSetting", 40);
    m.open();
    auto* mainSlider = m.g.find("Main Volume Slider")->getComponent<eng::ui::Slider>();
    auto* musicSlider = m.g.find("Music Volume Slider")->getComponent<eng::ui::Slider>();
    EXPECT_FALSE(mainSlider->interactable());
    EXPECT_FALSE(musicSlider->interactable());
    // The volume sliders cannot be used while muted, so moving down has to skip them. Once
    // unmuted, the same move leads to the main volume slider again.
    EXPECT_EQ(m.downOf("Mute Toggle"), "Apply Button");
    EXPECT_EQ(m.g.audio().listenerVolume(), 0.0f);
    EXPECT_EQ(m.g.find("Menu Music")->getComponent<eng::AudioSource>()->volume(), 0.0f);
    EXPECT_EQ(peak(m.g), 0.0f) << "nothing is heard";
    m.g.find("Mute Toggle")->getComponent<eng::ui::Toggle>()->setIsOn(false);
    EXPECT_GT(peak(m.g), 0.0f) << "the menu music is heard again";
    // Main volume acts on the listener (80 / 100 = 0.8) and music volume on the source (40 / 100 =
    // 0.4). Both were 0 while muted, so both have to be restored from the settings.
    EXPECT_FLOAT_EQ(m.g.audio().listenerVolume(), 0.8f);
    EXPECT_FLOAT_EQ(m.g.find("Menu Music")->getComponent<eng::AudioSource>()->volume(), 0.4f);
    EXPECT_EQ(m.downOf("Mute Toggle"), "Main Volume Slider");
    EXPECT_TRUE(mainSlider->interactable());
    EXPECT_EQ(m.g.settings().getInt("MuteSetting"), 0);
    m.g.find("Mute Toggle")->getComponent<eng::ui::Toggle>()->setIsOn(true);
    peak(m.g);  // the mixer ramps the listener's gain down over its next few samples
    EXPECT_EQ(peak(m.g), 0.0f) << "muting silences the mix";
    EXPECT_EQ(m.g.settings().getInt("MuteSetting"), 1);
}

TEST(SettingsScreen, FullScreenSwitchIsStagedAndOnlyAfterTheStartUp) {
    Menu m;
    m.open();
    auto& s = screen(m);
    // The flag is open only after the start-up; the toggle test above checks that no switch is
    // logged before that.
    EXPECT_TRUE(s.allowFullscreenSwitch);
    m.g.find("Fullscreen Toggle")->getComponent<eng::ui::Toggle>()->setIsOn(true);
    EXPECT_TRUE(m.g.log.contains("Switching to full screen!"));
    EXPECT_EQ(m.g.settings().getInt("Screenmanager Is Fullscreen mode"), 1);
    // The key and the first log line are there at once, but the switch itself finishes within the
    // next few frames. This has to be checked before any frame runs.
    EXPECT_FALSE(m.g.log.contains("Fullscreen switch complete!"));
    m.g.runFrames(4);
    EXPECT_TRUE(m.g.log.contains("Fullscreen switch complete!"));
}

TEST(SettingsScreen, MenuAnimationsAndMetaballCameras) {
    Menu m;
    m.open();
    m.g.find("Menu Animations Toggle")->getComponent<eng::ui::Toggle>()->setIsOn(false);
    // Switched-off animations are not skipped but run at an enormous speed, so a slide ends almost
    // at once. The speed is a static member and outlasts this menu; switching the toggle on again
    // puts it back to 40.
    EXPECT_EQ(game::TitleScreen::menuAnimationSpeed, 1e10f);
    m.g.find("Menu Animations Toggle")->getComponent<eng::ui::Toggle>()->setIsOn(true);
    EXPECT_EQ(game::TitleScreen::menuAnimationSpeed, 40.0f);
    auto* main = m.g.find("Main Camera")->getComponent<eng::Camera>();
    // The menu's blob camera draws inside the main camera, which clears for both.
    auto* blob = m.g.find("Metaball Camera")->getComponent<eng::Camera>();
    EXPECT_EQ(blob->drawInto, "Main Camera");
    EXPECT_EQ(main->clearFlags, eng::CameraClear::SolidColor);
    // Remembered before the blobs are switched off, to check that switching them on brings back
    // exactly this mask.
    const int32_t mask = main->cullingMask;
    m.g.find("Metaballs Toggle")->getComponent<eng::ui::Toggle>()->setIsOn(false);
    EXPECT_EQ(m.g.find("Metaball Camera"), nullptr) << "inactive";
    // -1 has all bits set, so without the blob camera the main camera draws every layer itself.
    EXPECT_EQ(main->cullingMask, -1);
    EXPECT_EQ(main->clearFlags, eng::CameraClear::SolidColor);
    EXPECT_EQ(m.g.settings().getInt("UseMetaballs"), 0);
    m.g.find("Metaballs Toggle")->getComponent<eng::ui::Toggle>()->setIsOn(true);
    EXPECT_EQ(main->cullingMask, mask);
    EXPECT_EQ(main->clearFlags, eng::CameraClear::SolidColor);
    // A blob camera of its own draws first; the main camera then draws over its picture.
    blob->drawInto.clear();
    // The clear flags are worked out when the toggle changes, so emptying drawInto has no effect
    // until it is switched off and on.
    m.g.find("Metaballs Toggle")->getComponent<eng::ui::Toggle>()->setIsOn(false);
    m.g.find("Metaballs Toggle")->getComponent<eng::ui::Toggle>()->setIsOn(true);
    // Clearing the colour here would wipe out what the blob camera drew before, so only depth is
    // cleared.
    EXPECT_EQ(main->clearFlags, eng::CameraClear::DepthOnly);
}

TEST(SettingsScreen, ApplySavesAndSlidesBack) {
    Menu m({.controllers = {"Pad"}});
    m.open();
    // Set after open(), so that the start-up cannot replace it with the speed that belongs to the
    // stored setting.
    game::TitleScreen::menuAnimationSpeed = 1e10f;
    m.title().SettingsButtonFunctionActivationFunction();
    m.g.runFrames(41);
    // Changes the value in memory only. It is found on disk right after the click, before another
    // frame, so the button itself must save.
    m.g.settings().setInt("FogSetting", 0);
    ASSERT_TRUE(m.g.click("Apply Button"));
    EXPECT_EQ(onDisk(m.g)["FogSetting"], 0);
    m.g.runFrames(41);
    // The panel's resting place off the screen; the slide back has to end exactly there, and the
    // focus then returns to the start button.
    EXPECT_EQ(m.y("Setting Screen"), 800.0f);
    EXPECT_EQ(m.g.selectedName(), "Start Button");
}

}  // namespace
