// The settings panel "Setting Screen" of the main menu. For now the panel's shell: the number
// shown beside the light-detail slider.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class SettingsScreenScript final : public eng::Behaviour {
public:
    // Shows the light-detail slider's value in its label.
    void UpdateLightDetailDisplay();

    static void describe(eng::TypeBuilder<SettingsScreenScript>& t);
};

}  // namespace game
