// The web edition's boot loader. It waits until the host page has said who plays (the bridge's
// "Init"), then starts the backend login with that user id and loads "Intro" at once, without
// waiting for the login's answer. It waits without a limit; without the bridge object
// "PlimsaPlugin" there is nothing to wait for and the game stays on the boot scene.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "game/services/web/page_event.h"

namespace game {

class LoadAfterPlimsaStart final : public eng::Behaviour {
public:
    void onStart() override;
    void onDestroy() override;
    void StartGame(PlimsaPlugin& sender, const EmptyEventArgs& args);

    static void describe(eng::TypeBuilder<LoadAfterPlimsaStart>&) {}

private:
    void unsubscribe();
    eng::Ref<PlimsaPlugin> bridge_;
    PageEvent::Token token_ = 0;
};

}  // namespace game
