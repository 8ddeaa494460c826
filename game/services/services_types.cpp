#include "game/game_types.h"

#include "engine/core/registry.h"
#include "game/services/desktop/steam_script_converter.h"

namespace game {

void registerServicesTypes() { eng::TypeRegistry::instance().add<SteamScriptConverter>("SteamScriptConverter"); }

}  // namespace game
