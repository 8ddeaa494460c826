#include "game/services/desktop/steam_script.h"

#include <string>

#include "engine/core/engine.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"

namespace game {

void SteamScript::onCreate() {
    if (!platformOf(engine()).identity().isMobile()) return;
    engine().loadScene(std::string(names::kIntroScene));
    engine().destroy(object());
}

void SteamScript::onStart() {
    // Phones and tablets removed the object at its creation.
    if (object().removalPending()) return;
    // The newcomer wins: an older marker (a second boot) goes.
    if (eng::Object* other = engine().find(names::kStoreEditionMarker); other && other != &object())
        engine().destroy(*other);
    engine().keepAlive(object());
    engine().loadScene(std::string(names::kIntroScene));
}

}  // namespace game
