#include "game/services/desktop/steam_script_converter.h"

namespace game {

void SteamScriptConverter::describe(eng::TypeBuilder<SteamScriptConverter>& t) {
    t.field("overlayActive", &SteamScriptConverter::overlayActive);
}

}  // namespace game
