#include "game/cat/cat_types.h"

#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"
#include "game/cat/cat_names.h"
#include "game/cat/player_collision_control.h"
#include "game/cat/player_jump.h"
#include "game/cat/player_liquid_control.h"
#include "game/cat/player_metaball_color_setup.h"
#include "game/cat/universal_controls.h"

namespace game {

void registerCatTypes() {
    auto& r = eng::TypeRegistry::instance();
    r.add<PlayerLiquidControl>("PlayerLiquidControl");
    r.add<PlayerJump>("PlayerJump");
    r.add<PlayerCollisionControl>("PlayerCollisionControl");
    r.add<PlayerMetaballColorSetup>("PlayerMetaballColorSetup");
    r.add<UniversalControls>("UniversalControls");
}

void configureCatPhysics(eng::Physics2D& physics) {
    physics.setLayerCollision(cat_names::kCatLayer, cat_names::kCatLayer, false);
}

}  // namespace game
