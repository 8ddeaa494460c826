/*
 * Registers the level-object component types with the engine's type registry, each under a string
 * name, and keeps those names in one list. The registration function calls a small template helper
 * once per type; the helper passes the type to the registry and then adds the name to the list.
 * The name query reads that same list and runs the registration itself when the list is still
 * empty, so callers need not register first. Running the registration again leaves the list
 * unchanged, because a name already present is not added twice.
 */
#include <algorithm>
#include <string>
#include <vector>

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

namespace {

// The list is a function-local static, built on the first call, so it exists however early in the
// program's start a caller asks for it. The reference is mutable and private to this file; other
// code gets the const one from levelObjectTypeNames().
std::vector<std::string>& levelObjectNames() {
    static std::vector<std::string> names;
    return names;
}

// Registers T and keeps its name in the list of level-object classes.
template <class T>
void add(eng::TypeRegistry& r, const char* name) {
    // The registry is called on every pass, even for a name already listed. Only the list below is
    // guarded against repeats.
    r.add<T>(name);
    auto& names = levelObjectNames();
    // The search compares text, not pointers, since the list holds std::string. Names keep the
    // order of their first registration: after "Enemy" and "EnemyWeakPoint", a second add of
    // "Enemy" finds index 0 and changes nothing.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
}

}  // namespace

// An empty list is taken to mean that registration has not run yet. The result refers to the live
// list, not to a copy, so an element reference or iterator kept by a caller can become invalid if
// a new name is added later.
const std::vector<std::string>& levelObjectTypeNames() {
    if (levelObjectNames().empty()) registerLevelObjectTypes();
    return levelObjectNames();
}

// The component types of the level objects.
void registerLevelObjectTypes() {
    // The order of the calls below is also the order of the names that levelObjectTypeNames()
    // returns. A new level object needs its header included above and one line here; registering
    // it directly with the registry would leave it out of that list.
    auto& r = eng::TypeRegistry::instance();
    // enemies
    add<Enemy>(r, "Enemy");
    add<EnemyWeakPoint>(r, "EnemyWeakPoint");
    add<EnemySwitch>(r, "EnemySwitch");
    add<FloorEnemy>(r, "FloorEnemy");
    add<MoleJumper>(r, "MoleJumper");
    // crushers and timed hazards
    add<FallingBlock>(r, "FallingBlock");
    add<HorizontalFallingBlock>(r, "HorizontalFallingBlock");
    add<ZBlock>(r, "ZBlock");
    add<Fire>(r, "Fire");
    add<JumpingSpike>(r, "JumpingSpike");
    add<LavaPool>(r, "LavaPool");
    add<LavaHitParticles>(r, "LavaHitParticles");
    add<LavaParticles>(r, "LavaParticles");
    // platforms
    add<DisappearingFloor>(r, "DisappearingFloor");
    add<TrackScript>(r, "TrackScript");
    add<LinearTrackScript>(r, "LinearTrackScript");
    // buttons and barriers
    add<PhysicalButton>(r, "PhysicalButton");
    add<RealCompanionButton>(r, "RealCompanionButton");
    add<ExplodingWall>(r, "ExplodingWall");
    // force fields and toys
    add<BlackHole>(r, "BlackHole");
    add<Magnet>(r, "Magnet");
    add<Flipper>(r, "Flipper");
    add<BouncyStuff>(r, "BouncyStuff");
    add<BouncyThing>(r, "BouncyThing");
    add<SpeedBooster>(r, "SpeedBooster");
    add<ClimbableRoof>(r, "ClimbableRoof");
    // explosives, breakable boxes, kill zones and spawners
    add<Bomb>(r, "Bomb");
    add<Explosion>(r, "Explosion");
    add<ObjectBreak>(r, "ObjectBreak");
    add<DeathScript>(r, "DeathScript");
    add<ObjectDestroyer>(r, "ObjectDestroyer");
    add<SelfDestruct>(r, "SelfDestruct");
    add<Spawner>(r, "Spawner");
    // the companion pack's enemy and button
    add<LP1Enemy>(r, "LP1Enemy");
    add<LevelPack1PhysicalButton>(r, "LevelPack1PhysicalButton");
    // turning, pulsing and decorative objects
    add<Rotation>(r, "Rotation");
    add<Spinner>(r, "Spinner");
    add<Spinner3D>(r, "Spinner3D");
    add<BreathingCircle>(r, "BreathingCircle");
    add<SimpleAnimation>(r, "SimpleAnimation");
    add<WallDecoration>(r, "WallDecoration");
}

}  // namespace game
