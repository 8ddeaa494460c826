/*
 * Leaving the boot scene takes a single load request when the object starts.
 */
#include "game/menus/boot/boot_to_intro.h"

#include <string>

#include "engine/core/engine.h"
#include "game/shared/names.h"

namespace game {

void BootToIntro::onStart() { engine().loadScene(std::string(names::kIntroScene)); }

}  // namespace game
