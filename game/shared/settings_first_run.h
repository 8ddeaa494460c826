// The first-run values of the stored graphics, sound and menu settings and the repairs of stores
// written by earlier versions. The settings screen applies them when it is created; tests of
// levels can apply the same values without the menu.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/identity.h"
#include "engine/platform/settings.h"

namespace game {

// The first-run keys and values in the order they are written for this platform ("desktops"
// are every platform that is not a phone or tablet).
std::vector<std::pair<std::string_view, int>> firstRunSettings(const eng::PlatformIdentity& id);

struct FirstRunResult {
    bool firstRun = false;       // the first-run block wrote its values
    bool linuxWindowFix = false;  // the stored window size was broken and set to 1280 x 720
};

// When "SettingsSet" reads 0: writes every first-run value, then saves. Then the repairs of
// earlier stores, and on the Linux desktop player the repair of a broken stored window size
// (logged as "Linux resolution fix applied."; the caller sets the window).
FirstRunResult applySettingsFirstRunAndRepairs(eng::Settings& settings, const eng::PlatformIdentity& id);

// The Linux desktop player: Linux, not the web player, not the editor, not a phone or tablet.
bool isLinuxPlayer(const eng::PlatformIdentity& id);

}  // namespace game
