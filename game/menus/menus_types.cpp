#include "engine/core/registry.h"
#include "game/game_types.h"

namespace game {

// The component types of the menus and start-up.
void registerMenuTypes() {
    [[maybe_unused]] auto& r = eng::TypeRegistry::instance();
}

}  // namespace game
