#include "game/menus/settings/settings_screen_script.h"

#include <cmath>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"

namespace game {

void SettingsScreenScript::UpdateLightDetailDisplay() {
    auto* slider = findComponent<eng::ui::Slider>(engine(), names::kCatLightAccuracySlider);
    auto* label = findComponent<eng::ui::Text>(engine(), names::kCatLightAccuracyDisplayText);
    if (!slider || !label) {
        reportMissing(*this, slider ? names::kCatLightAccuracyDisplayText : names::kCatLightAccuracySlider);
        return;
    }
    label->text = std::to_string(static_cast<int>(std::lround(slider->value())));
}

void SettingsScreenScript::describe(eng::TypeBuilder<SettingsScreenScript>& t) {
    t.method("UpdateLightDetailDisplay", &SettingsScreenScript::UpdateLightDetailDisplay);
    // After the main menu's start-up, before the other behaviours of the menu.
    t.startPriority(-10);
}

}  // namespace game
