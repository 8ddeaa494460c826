// The settings panel "Setting Screen" of the main menu. It owns the stored graphics, sound and
// menu settings: when created it writes their first-run values and repairs old stores; before
// its first frame it shows every key on its control and applies what applies in the menu; its
// controls write the keys and apply them at once.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/sequence.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "game/presentation/audio/music_control.h"

namespace game {

struct Resolution {
    int width, height;
    bool fourByThree;
};
// The resolution drop-down's fourteen rows.
inline constexpr Resolution kResolutions[14] = {
    {1280, 720, false},  {1280, 800, false},  {1280, 960, true},   {1280, 1024, true}, {1440, 900, false},
    {1600, 900, false},  {1600, 1200, true},  {1680, 1050, false}, {1920, 1080, false}, {1920, 1200, false},
    {2048, 1536, true},  {2560, 1140, false}, {2560, 1600, false}, {2880, 1800, false}};

class SettingsScreenScript final : public eng::Behaviour {
public:
    static constexpr std::string_view kPrivacyPolicyAddress = "https://ninelives-game.example/privacy";

    eng::Ref<eng::Object> menuMusic;
    eng::Ref<eng::ui::Dropdown> resolutionDropdown;
    eng::Ref<eng::ui::Slider> targetFPSSelector, lightDetailSelector, mainVolumeSelector, musicVolumeSelector;
    eng::Ref<eng::ui::Text> targetFPSDisplay, lightDetailDisplay, mainVolumeDisplay, musicVolumeDisplay;
    bool allowFullscreenSwitch = false;
    bool fullScreen = false;
    bool vsync = false;
    bool fog = true, lavaFog = true, bloom = true, companionVignette = true, companionBloom = true,
         companionSunShafts = true;
    bool muteAll = false;
    bool menuAnimations = true, metaballs = true, magnets = true;
    eng::Ref<eng::Object> metaballCamera;
    int32_t metaballCullingMask = -1;
    eng::Ref<MusicControl> music;

    void onCreate() override;
    void onStart() override;

    void ToggleFog();
    void ToggleLavaFog();
    void ToggleBloom();
    void ToggleCompanionVignette();
    void ToggleCompanionBloom();
    void ToggleCompanionSunShafts();
    void ToggleVsync();
    void ToggleMute();
    void ToggleMetaballs();
    void ToggleMagnets();
    void ToggleMenuAnimations();
    void UpdateMenuAnimationsSetting();
    void ToggleFullscreen();
    eng::Sequence ToggleFullscreenReal();
    void UpdateWindowSettings();
    void UpdateFPSSettings();
    void UpdateTargetFPSDisplay();
    void UpdateLightDetailSetting();
    void UpdateLightDetailDisplay();
    void UpdateMainVolumeSetting();
    void UpdateMusicVolumeSetting();
    void UpdateMainVolumeDisplay();
    void UpdateMusicVolumeDisplay();
    void PrivacyPolicyButton();
    void CloseButton();

    static void describe(eng::TypeBuilder<SettingsScreenScript>& t);

private:
    bool desktop() const;
    void applyMetaballs(bool on);
    void setMuteDownLink(std::string_view target);
    void setVolumesInteractable(bool on);
    void silence();
    void setWindow(int width, int height);
};

}  // namespace game
