#include "game/game_types.h"

#include "engine/core/registry.h"
#include "game/flow/achievements/achievement_check_script.h"
#include "game/flow/achievements/achievements.h"
#include "game/flow/achievements/i_was_always_there.h"
#include "game/flow/progress/save_data_writer.h"
#include "game/flow/progress/save_progress.h"
#include "game/flow/achievements/show_game_center_achievements_button.h"
#include "game/flow/achievements/trophie_manager.h"
#include "game/flow/progress/loading_image.h"

namespace game {

void registerFlowTypes() {
    auto& r = eng::TypeRegistry::instance();
    r.add<SaveProgress>("SaveProgress");
    r.add<SaveDataWriter>("SaveDataWriter");
    r.add<TrophieManager>("TrophieManager");
    r.add<AchievementCheckScript>("AchievementCheckScript");
    r.add<iWasAlwaysThere>("iWasAlwaysThere");
    r.add<ShowGameCenterAchievementsButton>("ShowGameCenterAchievementsButton");
    r.add<SteamAchievements>("SteamAchievements");
    r.add<LoadingImage>("LoadingImage");
    r.add<LoadingImageParent>("LoadingImageParent");
}

}  // namespace game
