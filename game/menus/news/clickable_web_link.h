// A text that opens a web page in the system browser when a pointer goes down on it. The news
// panel sets the address from the served news, so only http and https addresses are opened;
// anything else is refused with a warning.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/ui/events.h"

namespace game {

class ClickableWebLink final : public eng::Behaviour, public eng::ui::PointerDownHandler {
public:
    static constexpr std::string_view kMakerSite = "https://ninelives-game.example/";

    std::string webAddress{kMakerSite};

    // Opens webAddress when it is an http or https address; otherwise one warning.
    void Open();
    void onPointerDown(eng::ui::PointerEvent&) override { Open(); }
    void onAttached() override;

    static void describe(eng::TypeBuilder<ClickableWebLink>& t);
};

}  // namespace game
