/*
 * Runs the game's start step at most once, whether "Init" arrives after this component starts or
 * was delivered before. Both routes end in StartGame, where the subscription token doubles as the
 * mark that the step is still to be done; tokens count from 1, so 0 means done or not subscribed.
 */
#include "game/services/web/load_after_plimsa_start.h"

#include <string>

#include "engine/core/engine.h"
#include "game/services/web/play_fab_manager.h"
#include "game/services/web/plimsa_plugin.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"

namespace game {

void LoadAfterPlimsaStart::onStart() {
    PlimsaPlugin* bridge = findComponent<PlimsaPlugin>(engine(), names::kWebPlugin);
    if (!bridge) {
        reportMissing(*this, names::kWebPlugin, engine().find(names::kWebPlugin) ? "PlimsaPlugin" : "");
        return;
    }
    bridge_ = bridge;
    eng::Ref<LoadAfterPlimsaStart> self = this;
    // Must come before the check of the flag below: StartGame returns at once while token_ is 0.
    token_ = bridge->Initialized.subscribe([self](PlimsaPlugin& sender, const EmptyEventArgs& args) {
        if (LoadAfterPlimsaStart* me = self.get()) me->StartGame(sender, args);
    });
    // The page may have delivered "Init" before this start-up.
    if (bridge->initialized) StartGame(*bridge, EmptyEventArgs{});
}

void LoadAfterPlimsaStart::unsubscribe() {
    if (PlimsaPlugin* b = bridge_.get(); b && token_ != 0) b->Initialized.unsubscribe(token_);
    token_ = 0;
}

void LoadAfterPlimsaStart::onDestroy() { unsubscribe(); }

void LoadAfterPlimsaStart::StartGame(PlimsaPlugin&, const EmptyEventArgs&) {
    if (token_ == 0) return;  // once
    // Clears the token before anything else, so a repeated "Init" cannot log in or load the scene
    // again.
    unsubscribe();
    eng::Engine& e = engine();
    PlimsaPlugin* bridge = findComponent<PlimsaPlugin>(e, names::kWebPlugin);
    auto* client = findComponent<PlayFabManager>(e, names::kWebPlugin);
    if (bridge && client)
        client->LoginToPlayFab(bridge->userId);
    else
        reportMissing(*this, names::kWebPlugin, bridge ? "PlayFabManager" : "PlimsaPlugin");
    // Reached without the backend client too: the game then starts without a login.
    e.loadScene(std::string(names::kIntroScene));
}

}  // namespace game
