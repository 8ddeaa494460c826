#include "game/services/services_types.h"

#include "engine/core/registry.h"
#include "game/services/steam_script_converter.h"

namespace game {

void registerServicesTypes() { eng::TypeRegistry::instance().add<SteamScriptConverter>("SteamScriptConverter"); }

}  // namespace game
