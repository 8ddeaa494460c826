/*
 * Finds the store edition's marker by name and destroys it, doing nothing when there is none; the
 * overlay flag is only stored and described here.
 */
#include "game/services/desktop/steam_script_converter.h"

#include "engine/core/engine.h"
#include "game/shared/names.h"

namespace game {

void SteamScriptConverter::QuitSteam() {
    if (eng::Object* marker = engine().find(names::kStoreEditionMarker)) engine().destroy(*marker);
}

void SteamScriptConverter::describe(eng::TypeBuilder<SteamScriptConverter>& t) {
    t.field("overlayActive", &SteamScriptConverter::overlayActive);
    t.method("QuitSteam", &SteamScriptConverter::QuitSteam);
}

}  // namespace game
