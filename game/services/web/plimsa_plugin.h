// The web edition's bridge to the page that hosts the game, on the object "PlimsaPlugin" (kept
// for the whole run). It tells the page that the game is ready ("plimsa.start") and that the
// player leaves ("plimsa.exit"), and takes the page's two messages: "Init" with the id of the
// user who plays, and "Fullscreen" with "true" or "false". Only those two names are taken; any
// other message is logged and ignored. A second bridge brought by a later scene removes itself.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/platform/host_page.h"
#include "game/services/web/page_event.h"

namespace game {

class PlimsaPlugin final : public eng::Behaviour {
public:
    static inline eng::Ref<PlimsaPlugin> _instance;  // the live bridge of the run

    std::string userId;
    bool initialized = false;
    bool isFullscreen = false;
    PageEvent Initialized;
    PageEvent FullscreenChanged;

    void onStart() override;

    // The page's messages.
    void Init(const std::string& id);
    void Fullscreen(const std::string& text);
    // Tells the page that the player leaves.
    void Exit();

    // Takes one message from the page: "Init" and "Fullscreen" to "PlimsaPlugin" only.
    static void receive(const eng::PageMessage& m);

    static void resetClassWide() { _instance = nullptr; }
    static void describe(eng::TypeBuilder<PlimsaPlugin>& t);
};

}  // namespace game
