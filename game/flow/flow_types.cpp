/*
 * Binds the component classes of this part of the game to text names in the shared type registry.
 * `registerFlowTypes` fetches the registry once and adds the classes one by one; it creates no
 * components itself. Each class header is included because `add` is a template that takes the
 * class as its argument.
 */
#include "game/game_types.h"

#include "engine/core/registry.h"
#include "game/flow/achievements/achievement_check_script.h"
#include "game/flow/achievements/achievements.h"
#include "game/flow/achievements/i_was_always_there.h"
#include "game/flow/progress/save_data_writer.h"
#include "game/flow/progress/save_progress.h"
#include "game/flow/achievements/show_game_center_achievements_button.h"
#include "game/flow/achievements/steam_achievements.h"
#include "game/flow/achievements/trophie_manager.h"
#include "game/flow/progress/loading_image.h"
#include "game/flow/exits/exit_level_door.h"
#include "game/flow/exits/lp1_end.h"
#include "game/flow/exits/lp1_exit_door.h"
#include "game/flow/exits/lp2_exit_door.h"
#include "game/flow/cinematics/cinematic.h"
#include "game/flow/ending/final_level.h"
#include "game/flow/ending/pre_final_level.h"
#include "game/flow/ending/player_end_beam.h"
#include "game/flow/credits/credits_script.h"
#include "game/flow/credits/credits_roll.h"
#include "game/flow/credits/lp1_credits_tick.h"

namespace game {

void registerFlowTypes() {
    // The reference matters: a plain `auto` would ask for a local copy, and names added to that
    // would not reach the shared registry.
    auto& r = eng::TypeRegistry::instance();
    // The string is separate from the class name, so renaming a class leaves its registered name
    // as it was until the string is changed too.
    r.add<SaveProgress>("SaveProgress");
    r.add<SaveDataWriter>("SaveDataWriter");
    r.add<TrophieManager>("TrophieManager");
    r.add<AchievementCheckScript>("AchievementCheckScript");
    r.add<iWasAlwaysThere>("iWasAlwaysThere");
    r.add<ShowGameCenterAchievementsButton>("ShowGameCenterAchievementsButton");
    r.add<SteamAchievements>("SteamAchievements");
    r.add<LoadingImage>("LoadingImage");
    r.add<LoadingImageParent>("LoadingImageParent");
    r.add<ExitLevelDoor>("ExitLevelDoor");
    r.add<LP1exitDoor>("LP1exitDoor");
    r.add<LP1End>("LP1End");
    r.add<LP2exitDoor>("LP2exitDoor");
    r.add<Cinematic>("Cinematic");
    r.add<FinalLevel>("FinalLevel");
    r.add<PreFinalLevel>("PreFinalLevel");
    r.add<PlayerEndBeam>("PlayerEndBeam");
    r.add<CreditsScript>("CreditsScript");
    r.add<CreditsRoll>("CreditsRoll");
    r.add<LP1CreditsTick>("LP1CreditsTick");
}

}  // namespace game
