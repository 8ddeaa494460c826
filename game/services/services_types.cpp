#include "game/game_types.h"

#include "engine/core/registry.h"
#include "game/services/desktop/player_analytics.h"
#include "game/services/desktop/steam_script.h"
#include "game/services/desktop/steam_script_converter.h"
#include "game/services/desktop/steam_script_converter_cs.h"
#include "game/services/phone/google_play_log_in.h"
#include "game/services/phone/ios_save_data_writer.h"

namespace game {

void registerServicesTypes() {
    auto& r = eng::TypeRegistry::instance();
    r.add<SteamScriptConverter>("SteamScriptConverter");
    r.add<SteamScript>("SteamScript");
    r.add<SteamScriptConverterCS>("SteamScriptConverterCS");
    r.add<GooglePlayLogIn>("GooglePlayLogIn");
    r.add<IOSSaveDataWriter>("IOSSaveDataWriter");
    r.add<PlayerAnalytics>("PlayerAnalytics");
}

}  // namespace game
