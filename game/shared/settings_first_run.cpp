/*
 * Fills the settings store with starting values and mends stores that lack some of them. The
 * first-run block runs before the repairs, which test each key separately, and the window size is
 * looked at last. The result tells the caller which of these steps changed something, since the
 * window itself is not touched here.
 */
#include "game/shared/settings_first_run.h"

#include <string>

#include "engine/core/log.h"
#include "game/shared/names.h"

namespace game {

bool isLinuxPlayer(const eng::PlatformIdentity& id) {
    return id.os == eng::OperatingSystem::Linux && !id.webPlayer && !id.editor && !id.isMobile();
}

// The returned views point at the constant key names, so they stay valid after the call. The
// common settings come first, then those for desktops, then a last group ending with the
// SettingsSet marker.
std::vector<std::pair<std::string_view, int>> firstRunSettings(const eng::PlatformIdentity& id) {
    std::vector<std::pair<std::string_view, int>> v = {
        {keys::kFogSetting, 1},
        {keys::kLavaFogSetting, 1},
        {keys::kBloomSetting, 1},
        {keys::kCompanionVignetteSetting, 1},
        {keys::kCompanionBloomSetting, 1},
        {keys::kCompanionSunShaftSetting, 1},
        {keys::kLightDetailSetting, 4},
        {keys::kMute, 0},
        {keys::kMainVolumeSetting, 100},
        {keys::kMenuAnimationsSetting, 1},
    };
    if (!id.isMobile()) {
        v.insert(v.end(), {{keys::k43Support, 0},
                           {keys::kFullscreenMode, 0},
                           {keys::kResolutionSetting, 0},
                           {keys::kTargetFPSSetting, 61},
                           {keys::kVsyncSetting, 0}});
    }
    // SettingsSet stays at the very end, so the marker is set only after the values it stands for.
    v.insert(v.end(), {{keys::kUseMetaballs, 1}, {keys::kUseMagnets, 1}, {keys::kMusicVolumeSetting, 100},
                       {keys::kSettingsSet, 1}});
    return v;
}

FirstRunResult applySettingsFirstRunAndRepairs(eng::Settings& settings, const eng::PlatformIdentity& id) {
    FirstRunResult result;
    if (settings.getInt(keys::kSettingsSet) == 0) {
        for (auto [key, value] : firstRunSettings(id)) settings.setInt(std::string(key), value);
        settings.save();
        result.firstRun = true;
    }
    // Tests for the key and not its value, so a stored 0, meaning switched off, is kept. The
    // first-run list already holds all four keys repaired here, so these steps matter for stores
    // whose marker was set without them.
    if (!settings.hasKey(keys::kUseMetaballs)) {
        settings.setInt(std::string(keys::kUseMetaballs), 1);
        settings.save();
    }
    if (!settings.hasKey(keys::kUseMagnets)) {
        settings.setInt(std::string(keys::kUseMagnets), 1);
        settings.save();
    }
    if (!settings.hasKey(keys::kMusicVolumeSetting)) settings.setInt(std::string(keys::kMusicVolumeSetting), 100);
    if (!settings.hasKey(keys::kLavaFogSetting)) settings.setInt(std::string(keys::kLavaFogSetting), 1);
    if (isLinuxPlayer(id)) {
        // Height and width are checked separately, so a usable one is kept: a stored 1 x 1080
        // becomes 1280 x 1080.
        if (settings.getInt(keys::kResolutionHeight) <= 1) {
            settings.setInt(std::string(keys::kResolutionHeight), 720);
            result.linuxWindowFix = true;
        }
        if (settings.getInt(keys::kResolutionWidth) <= 1) {
            settings.setInt(std::string(keys::kResolutionWidth), 1280);
            result.linuxWindowFix = true;
        }
        if (result.linuxWindowFix) eng::log::info("Linux resolution fix applied.");
    }
    return result;
}

}  // namespace game
