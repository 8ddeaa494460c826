// The main menu's controller on the menu canvas "Canvas" of "Main Menu": the start-up (progress
// reload, volume, which buttons and packs are open, platform differences, the music, focus
// links), the Cancel rule, the vertical slides of the five panels, the one-time unlock notice,
// the links and the quit road.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/sequence.h"

namespace eng::ui {
class Image;
}

namespace game {

class TitleScreen final : public eng::Behaviour {
public:
    // Class-wide: the fraction per second by which a slide closes the remaining distance (40, or
    // 1e10 with menu animations off); it outlives the scene.
    static inline float menuAnimationSpeed = 40.0f;
    static inline int screenAwayYAxis = 800;  // local y of a panel that is off screen
    static inline int loopAmount = 20;        // steps in each phase of a slide

    // The addresses the link buttons open.
    static constexpr std::string_view kCommunityChatAddress = "https://community.ninelives-game.example/";
    static constexpr std::string_view kSocialAccountAddress = "https://social.ninelives-game.example/ninelives";
    static constexpr std::string_view kBlogAddress = "https://blog.ninelives-game.example/";

    eng::Ref<eng::Object> levelSelectCanvas;
    std::string musicObject;  // template of the music object
    eng::Ref<eng::Object> levelListDefault, levelListCompanion, levelListReset;
    eng::Ref<eng::Object> worldList, worldListCompanion, worldListReset;
    eng::Ref<eng::Object> packList, worldInfo;
    eng::Ref<eng::Object> titleScreen, creditsScreen, settingsScreen, keyMappingScreen, extrasScreen;
    eng::Ref<eng::ui::Image> levelSelectBG;
    bool playingMenuAnimation = false;

    void onStart() override;
    void onFrame() override;  // the Cancel rule

    void CreditsButtonFunctionActivationFunction();
    void CreditsBackButtonFunctionActivationFunction();
    void SettingsButtonFunctionActivationFunction();
    void SettingsBackButtonFunctionActivationFunction();
    void KeyMappingButtonFunctionActivationFunction();
    void KeyMappingBackButtonFunctionActivationFunction();
    void ExtrasButtonFunctionActivationFunction();
    void ExtrasBackButtonFunctionActivationFunction();

    eng::Sequence CreditsButton();
    eng::Sequence CreditsBackButton();
    eng::Sequence SettingsButton();
    eng::Sequence SettingsBackButton();
    eng::Sequence KeyMappingButton();
    eng::Sequence KeyMappingBackButton();
    eng::Sequence ExtrasButton();
    eng::Sequence ExtrasBackButton();

    eng::Sequence ShowUnlockNotification();
    void DestroyUnlockNotification();

    // The level select: entry, exit and the three track switches (ignored while a menu
    // animation plays).
    void StartButton();
    void ExitLevelSelectButton();
    void SelectDefaultPack();
    void SelectCompanionPack();
    void SelectResetPack();
    eng::Sequence RealStartButton();
    eng::Sequence ExitLevelSelect();
    eng::Sequence SelectDefaultPackReal();
    eng::Sequence SelectCompanionPackReal();
    eng::Sequence SelectResetPackReal();

    void ExitButton();
    void DiscordButton();
    void TwitterButton();
    void TumblrButton();

    static void describe(eng::TypeBuilder<TitleScreen>& t);
    static void resetClassWide() {
        menuAnimationSpeed = 40.0f;
        screenAwayYAxis = 800;
        loopAmount = 20;
    }

private:
    // Two phases of `loopAmount` steps: `first` toward `firstTarget`, then `second` toward
    // `secondTarget`; each phase ends with its panel placed exactly.
    eng::Sequence slide(eng::Ref<eng::Object> first, float firstTarget, eng::Ref<eng::Object> second,
                        float secondTarget);
    bool controllerConnected() const;
    bool onMobile() const;
    // Gives the focus to the named object; a missing one is reported.
    void select(std::string_view name);
    void selectWhenController(std::string_view name);
    // The settings panel's first control: "Fog Toggle" on the web player, else the resolution list.
    std::string_view settingsFirstControl() const;
    void selectSettingsFocus();
    // The keyboard has a focus everywhere but on phones and tablets.
    bool keyboardFocus() const;
    // Nothing selected while a slide runs (on phones only when a controller is connected).
    void clearFocus();
    // After a slide in: the panel's first control.
    void focusOpenedPanel(std::string_view first);
    // After a slide back: the start button with a controller, else the button that opened it.
    void focusAfterClosing(std::string_view opener);
    void removeIfPresent(std::string_view name);
    void startUpGates(int levelUnlock);
    void linkLevelSelectFocus();

    // The level select's sequences (title_screen_level_select.cpp).
    static void describeLevelSelect(eng::TypeBuilder<TitleScreen>& t);
    // The Cancel rule's test for leaving the level select.
    bool levelSelectCanBeLeft();
    // The switch to track `pack` (0 main, 1 companion, 2 reset).
    eng::Sequence selectPack(int pack);
    // The fraction of the remaining distance one slide step covers this frame.
    float slideFraction() const;
};

}  // namespace game
