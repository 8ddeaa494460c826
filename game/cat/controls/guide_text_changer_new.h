// A control hint in a level: a text that shows the bound key (keyboard hints) or the controller's
// label of the bound button (controller hints). It decides once, at start, from the controllers
// connected then; hints for the other kind of input, and hints meant for other platforms, go.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/platform/identity.h"

namespace game {

class GuideTextChangerNew final : public eng::Behaviour {
public:
    bool destroyOnMobile = true;
    bool keyboard = false;    // a keyboard hint
    bool controller = false;  // a controller hint

    void onStart() override;

    // "UpArrow" -> "Up", "DownArrow" -> "Down", "LeftArrow" -> "Left", "RightArrow" -> "Right";
    // every other text unchanged.
    static std::string ConvertKeyCodesToSomethingMoreBetterLooking(const std::string& keyString);
    // The label a controller on that platform prints on the button; "ERR" when there is none.
    static std::string FindJoystickButtonMatch(const std::string& joyButton, const eng::PlatformIdentity& platform);
    std::string FindJoystickButtonMatch(const std::string& joyButton) const;

    static void describe(eng::TypeBuilder<GuideTextChangerNew>& t);

private:
    void setText(const std::string& text);
};

}  // namespace game
