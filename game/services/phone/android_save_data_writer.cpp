/*
 * Connects the menu and the scene changes to the run's cloud client. Creation on a mobile device
 * makes the client and activates the games service; the static functions then forward to that
 * client and do nothing, or answer false, when it does not exist.
 */
#include "game/services/phone/android_save_data_writer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"

namespace game {

void AndroidSaveDataWriter::onCreate() {
    eng::Engine& e = engine();
    // The menu scene serves every platform; the games service is only there on phones and tablets.
    if (!platformOf(e).identity().isMobile()) return;
    CloudSaveClient::of(e);
    platformOf(e).gamesService().activate(true, true);
    eng::log::info("Android savedata manager activated.");
}

void AndroidSaveDataWriter::onEnable() {
    // On desktops no client was made, so enabling the object ends here.
    if (!instance(engine())) return;
    if (engine().activeSceneName() == names::kMainMenuScene) SaveProgress(engine());
}

void AndroidSaveDataWriter::SaveProgress(eng::Engine& engine) {
    if (auto* c = instance(engine)) c->SaveToCloud();
}

void AndroidSaveDataWriter::LoadCloud(eng::Engine& engine) {
    if (auto* c = instance(engine)) c->LoadFromCloud();
}

void AndroidSaveDataWriter::SaveCloud(eng::Engine& engine, const std::string&, const std::string& next) {
    // This runs from the client's scene listener; the previous scene plays no part in the
    // decision.
    if (next != names::kIntroScene) SaveProgress(engine);
}

bool AndroidSaveDataWriter::Authenticated(eng::Engine& engine) {
    auto* c = instance(engine);
    return c && c->Authenticated();
}

}  // namespace game
