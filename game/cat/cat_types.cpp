/*
 * Makes the cat's behaviours known to the engine by name and sets the one collision rule of their
 * layer. The two functions do not depend on each other: one fills the shared type registry, the
 * other changes only the physics object it is given. Neither creates an object or a component.
 */
#include "game/game_types.h"

#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"
#include "game/shared/names.h"
#include "game/shared/report_missing.h"
#include "game/cat/body/player_collision_control.h"
#include "game/cat/body/player_jump.h"
#include "game/cat/body/player_liquid_control.h"
#include "game/cat/body/player_metaball_color_setup.h"
#include "game/cat/bomb/player_bomb.h"
#include "game/cat/bomb/player_bomb_explosion.h"
#include "game/cat/bomb/player_bomb_summon.h"
#include "game/cat/companions/companion.h"
#include "game/cat/companions/real_companion.h"
#include "game/cat/companions/real_companion_timer.h"
#include "game/cat/controls/debug_controls.h"
#include "game/cat/controls/guide_text.h"
#include "game/cat/controls/guide_text_changer.h"
#include "game/cat/controls/guide_text_changer_new.h"
#include "game/cat/controls/key_mapping_screen.h"
#include "game/cat/controls/player_controls_manager.h"
#include "game/cat/controls/universal_controls.h"
#include "game/cat/health/check_point.h"
#include "game/cat/health/checkpoint_logic.h"
#include "game/cat/health/force_player_hit.h"
#include "game/cat/health/player_health.h"

namespace game {

// Each class is registered under a text equal to its own name. The compiler does not tie the two
// together, so renaming a class leaves the text as it was. A new cat behaviour needs its header
// included above and its own line here.
void registerCatTypes() {
    auto& r = eng::TypeRegistry::instance();
    r.add<PlayerLiquidControl>("PlayerLiquidControl");
    r.add<PlayerJump>("PlayerJump");
    r.add<PlayerCollisionControl>("PlayerCollisionControl");
    r.add<PlayerMetaballColorSetup>("PlayerMetaballColorSetup");
    r.add<UniversalControls>("UniversalControls");
    r.add<PlayerHealth>("PlayerHealth");
    r.add<CheckPoint>("CheckPoint");
    r.add<CheckpointLogic>("CheckpointLogic");
    r.add<ForcePlayerHit>("ForcePlayerHit");
    r.add<PlayerControlsManager>("PlayerControlsManager");
    r.add<GuideTextChangerNew>("GuideTextChangerNew");
    r.add<GuideTextChanger>("GuideTextChanger");
    r.add<GuideText>("GuideText");
    r.add<DebugControls>("DebugControls");
    r.add<KeyMappingScreen>("KeyMappingScreen");
    r.add<PlayerBombSummon>("PlayerBombSummon");
    r.add<PlayerBomb>("PlayerBomb");
    r.add<PlayerBombExplosion>("PlayerBombExplosion");
    r.add<Companion>("Companion");
    r.add<RealCompanion>("RealCompanion");
    r.add<RealCompanionTimer>("RealCompanionTimer");
}

// Naming the same layer twice switches off contacts within that layer only; its contacts with
// other layers are left as they are. With contacts on, the nine overlapping bodies would push each
// other apart.
void configureCatPhysics(eng::Physics2D& physics) {
    physics.setLayerCollision(names::kCatLayer, names::kCatLayer, false);
}

}  // namespace game
