/*
 * Opens the stored address through the platform, or logs a warning and does nothing else.
 */
#include "game/menus/news/clickable_web_link.h"

#include "engine/core/log.h"
#include "engine/ui/ui_rect.h"
#include "game/shared/platform_access.h"

namespace game {

void ClickableWebLink::onAttached() { eng::ui::requireRect(object()); }

void ClickableWebLink::Open() {
    // Tested at the click rather than when the address is set, because webAddress is a public
    // field that the news panel overwrites.
    if (!eng::isWebAddress(webAddress)) {
        eng::log::warning("Not opening the link \"" + eng::printable(webAddress, 200) +
                          "\": only http and https addresses are opened.");
        return;
    }
    platformOf(engine()).openUrl(webAddress);
}

void ClickableWebLink::describe(eng::TypeBuilder<ClickableWebLink>& t) {
    t.field("webAddress", &ClickableWebLink::webAddress);
    t.method("Open", &ClickableWebLink::Open);
}

}  // namespace game
