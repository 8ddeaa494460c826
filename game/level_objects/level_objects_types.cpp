#include "engine/core/registry.h"
#include "game/game_types.h"

namespace game {

// The component types of the level objects.
void registerLevelObjectTypes() {
    [[maybe_unused]] auto& r = eng::TypeRegistry::instance();
}

}  // namespace game
