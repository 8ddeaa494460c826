/*
 * Enters the component classes of the level objects into the engine's shared type registry, each
 * under a string equal to its class name. Every class is passed as a template argument, which is
 * why its header is included above. A new level object component needs both an include and an add
 * call here. No call uses the result of another; the groups only help the reader.
 */
#include "engine/core/registry.h"
#include "game/game_types.h"
#include "game/level_objects/buttons/exploding_wall.h"
#include "game/level_objects/buttons/physical_button.h"
#include "game/level_objects/buttons/real_companion_button.h"
#include "game/level_objects/enemies/enemy.h"
#include "game/level_objects/enemies/enemy_switch.h"
#include "game/level_objects/enemies/enemy_weak_point.h"
#include "game/level_objects/enemies/floor_enemy.h"
#include "game/level_objects/enemies/mole_jumper.h"
#include "game/level_objects/fields/black_hole.h"
#include "game/level_objects/fields/bouncy_stuff.h"
#include "game/level_objects/fields/bouncy_thing.h"
#include "game/level_objects/fields/climbable_roof.h"
#include "game/level_objects/fields/flipper.h"
#include "game/level_objects/fields/magnet.h"
#include "game/level_objects/fields/speed_booster.h"
#include "game/level_objects/hazards/falling_block.h"
#include "game/level_objects/hazards/fire.h"
#include "game/level_objects/hazards/horizontal_falling_block.h"
#include "game/level_objects/hazards/jumping_spike.h"
#include "game/level_objects/hazards/lava_hit_particles.h"
#include "game/level_objects/hazards/lava_particles.h"
#include "game/level_objects/hazards/lava_pool.h"
#include "game/level_objects/hazards/z_block.h"
#include "game/level_objects/platforms/disappearing_floor.h"
#include "game/level_objects/platforms/linear_track_script.h"
#include "game/level_objects/platforms/track_script.h"
#include "game/level_objects/decoration/breathing_circle.h"
#include "game/level_objects/decoration/rotation.h"
#include "game/level_objects/decoration/simple_animation.h"
#include "game/level_objects/decoration/spinner.h"
#include "game/level_objects/decoration/spinner3d.h"
#include "game/level_objects/decoration/wall_decoration.h"
#include "game/level_objects/explosives/bomb.h"
#include "game/level_objects/explosives/explosion.h"
#include "game/level_objects/explosives/object_break.h"
#include "game/level_objects/pack/level_pack1_physical_button.h"
#include "game/level_objects/pack/lp1_enemy.h"
#include "game/level_objects/removers/death_script.h"
#include "game/level_objects/removers/object_destroyer.h"
#include "game/level_objects/removers/self_destruct.h"
#include "game/level_objects/spawners/spawner.h"

namespace game {

// The component types of the level objects.
void registerLevelObjectTypes() {
    // Held by reference, so the entries go into the one shared registry and not into a copy.
    auto& r = eng::TypeRegistry::instance();
    // enemies
    r.add<Enemy>("Enemy");
    r.add<EnemyWeakPoint>("EnemyWeakPoint");
    r.add<EnemySwitch>("EnemySwitch");
    r.add<FloorEnemy>("FloorEnemy");
    r.add<MoleJumper>("MoleJumper");
    // crushers and timed hazards
    r.add<FallingBlock>("FallingBlock");
    // Its describe() names `falling`, which here picks the direction along x; in FallingBlock the
    // same field name means dropping as opposed to rising.
    r.add<HorizontalFallingBlock>("HorizontalFallingBlock");
    // Only the starting phase, the start delay and the two colours are named as fields; the
    // timing, scale and sorting values are constants shared by all Z blocks.
    r.add<ZBlock>("ZBlock");
    // LevelPack1PhysicalButton looks this component up on its target to stop the flame's cycle.
    r.add<Fire>("Fire");
    r.add<JumpingSpike>("JumpingSpike");
    r.add<LavaPool>("LavaPool");
    // Short-lived by design: it asks for its own removal in onStart, so other code should not
    // count on finding it on a splash later.
    r.add<LavaHitParticles>("LavaHitParticles");
    // Also removes itself, but already in onCreate, once the emitter has been set up.
    r.add<LavaParticles>("LavaParticles");
    // platforms
    r.add<DisappearingFloor>("DisappearingFloor");
    r.add<TrackScript>("TrackScript");
    r.add<LinearTrackScript>("LinearTrackScript");
    // buttons and barriers
    r.add<PhysicalButton>("PhysicalButton");
    r.add<RealCompanionButton>("RealCompanionButton");
    r.add<ExplodingWall>("ExplodingWall");
    // force fields and toys
    r.add<BlackHole>("BlackHole");
    // The body it follows is a static member and not a described field, so it belongs to the class
    // and not to one placed magnet.
    r.add<Magnet>("Magnet");
    r.add<Flipper>("Flipper");
    r.add<BouncyStuff>("BouncyStuff");
    r.add<BouncyThing>("BouncyThing");
    // Its describe() is empty: the booster has no fields of its own to set.
    r.add<SpeedBooster>("SpeedBooster");
    r.add<ClimbableRoof>("ClimbableRoof");
    // explosives, breakable boxes, kill zones and spawners
    r.add<Bomb>("Bomb");
    r.add<Explosion>("Explosion");
    r.add<ObjectBreak>("ObjectBreak");
    r.add<DeathScript>("DeathScript");
    r.add<ObjectDestroyer>("ObjectDestroyer");
    r.add<SelfDestruct>("SelfDestruct");
    r.add<Spawner>("Spawner");
    // the companion pack's enemy and button
    r.add<LP1Enemy>("LP1Enemy");
    // Separate from PhysicalButton above: this one reacts to the hero block, which it recognises
    // by object name.
    r.add<LevelPack1PhysicalButton>("LevelPack1PhysicalButton");
    // turning, pulsing and decorative objects
    r.add<Rotation>("Rotation");
    r.add<Spinner>("Spinner");
    r.add<Spinner3D>("Spinner3D");
    r.add<BreathingCircle>("BreathingCircle");
    r.add<SimpleAnimation>("SimpleAnimation");
    r.add<WallDecoration>("WallDecoration");
}

}  // namespace game
