/*
 * Asks the platform's identity once at the start and destroys the whole object on mobile devices.
 */
#include "game/presentation/world_look/destroy_on_mobile.h"

#include "engine/core/engine.h"
#include "game/shared/platform_access.h"

namespace game {

void DestroyOnMobile::onStart() {
    if (platformOf(engine()).identity().isMobile()) engine().destroy(object());
}

void DestroyOnMobile::describe(eng::TypeBuilder<DestroyOnMobile>&) {}

}  // namespace game
