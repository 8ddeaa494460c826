/*
 * Ties the service component classes to text names in the one shared type registry, for desktop,
 * phone and web alike, with no platform condition.
 */
#include "game/game_types.h"

#include "engine/core/registry.h"
#include "game/services/desktop/player_analytics.h"
#include "game/services/desktop/steam_script.h"
#include "game/services/desktop/steam_script_converter.h"
#include "game/services/desktop/steam_script_converter_cs.h"
#include "game/services/phone/advertisement_final_things.h"
#include "game/services/phone/advertisemental_activation.h"
#include "game/services/phone/android_save_data_writer.h"
#include "game/services/phone/google_play_log_in.h"
#include "game/services/phone/google_play_log_in_button.h"
#include "game/services/phone/ios_save_data_writer.h"
#include "game/services/web/load_after_plimsa_start.h"
#include "game/services/web/play_fab_manager.h"
#include "game/services/web/plimsa_plugin.h"

namespace game {

void registerServicesTypes() {
    auto& r = eng::TypeRegistry::instance();
    // The string is the key and does not follow the class name: renaming a class here leaves the
    // key as it was, while changing the string breaks whatever looks the type up by the old one.
    r.add<SteamScriptConverter>("SteamScriptConverter");
    r.add<SteamScript>("SteamScript");
    r.add<SteamScriptConverterCS>("SteamScriptConverterCS");
    // This type and the next have empty classes, yet phone scenes may carry them, so their names
    // are registered too.
    r.add<GooglePlayLogIn>("GooglePlayLogIn");
    r.add<IOSSaveDataWriter>("IOSSaveDataWriter");
    r.add<PlayerAnalytics>("PlayerAnalytics");
    r.add<PlimsaPlugin>("PlimsaPlugin");
    r.add<PlayFabManager>("PlayFabManager");
    r.add<LoadAfterPlimsaStart>("LoadAfterPlimsaStart");
    r.add<AndroidSaveDataWriter>("AndroidSaveDataWriter");
    r.add<GooglePlayLogInButton>("GooglePlayLogInButton");
    r.add<AdvertisementFinalThings>("AdvertisementFinalThings");
    r.add<AdvertisementalActivation>("AdvertisementalActivation");
}

}  // namespace game
