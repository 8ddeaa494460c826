#include "engine/core/registry.h"
#include "game/game_types.h"
#include "game/level_objects/enemies/enemy.h"
#include "game/level_objects/enemies/enemy_switch.h"
#include "game/level_objects/enemies/enemy_weak_point.h"
#include "game/level_objects/enemies/floor_enemy.h"
#include "game/level_objects/enemies/mole_jumper.h"
#include "game/level_objects/hazards/falling_block.h"
#include "game/level_objects/hazards/fire.h"
#include "game/level_objects/hazards/horizontal_falling_block.h"
#include "game/level_objects/hazards/jumping_spike.h"
#include "game/level_objects/hazards/lava_hit_particles.h"
#include "game/level_objects/hazards/lava_particles.h"
#include "game/level_objects/hazards/lava_pool.h"
#include "game/level_objects/hazards/z_block.h"

namespace game {

// The component types of the level objects.
void registerLevelObjectTypes() {
    auto& r = eng::TypeRegistry::instance();
    // enemies
    r.add<Enemy>("Enemy");
    r.add<EnemyWeakPoint>("EnemyWeakPoint");
    r.add<EnemySwitch>("EnemySwitch");
    r.add<FloorEnemy>("FloorEnemy");
    r.add<MoleJumper>("MoleJumper");
    // crushers and timed hazards
    r.add<FallingBlock>("FallingBlock");
    r.add<HorizontalFallingBlock>("HorizontalFallingBlock");
    r.add<ZBlock>("ZBlock");
    r.add<Fire>("Fire");
    r.add<JumpingSpike>("JumpingSpike");
    r.add<LavaPool>("LavaPool");
    r.add<LavaHitParticles>("LavaHitParticles");
    r.add<LavaParticles>("LavaParticles");
}

}  // namespace game
