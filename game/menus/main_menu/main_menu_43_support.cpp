/*
 * Reads the 4:3 setting once at start-up, then rewrites only the z of its own local position each
 * frame, leaving x and y alone.
 */
#include "game/menus/main_menu/main_menu_43_support.h"

#include "engine/core/engine.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"

namespace game {

void MainMenu43Support::onStart() {
    eng::Settings& s = platformOf(engine()).settings();
    mode43 = s.hasKey(keys::k43Support) && s.getInt(keys::k43Support) == 1;
}

void MainMenu43Support::onFrame() {
    eng::Vec3 p = transform().localPosition();
    p.z = mode43 ? -13.0f : -10.0f;
    transform().setLocalPosition(p);
}

}  // namespace game
