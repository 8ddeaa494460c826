#include "game/flow/flow_types.h"

#include "engine/core/registry.h"
#include "game/flow/achievement_check_script.h"
#include "game/flow/achievements.h"
#include "game/flow/always_there_spot.h"
#include "game/flow/save_data_writer.h"
#include "game/flow/save_progress.h"
#include "game/flow/show_achievements_button.h"
#include "game/flow/trophie_manager.h"
#if GAME_FLOW_HAS_UI
#include "game/flow/loading_image.h"
#endif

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
#if GAME_FLOW_HAS_UI
    r.add<LoadingImage>("LoadingImage");
    r.add<LoadingImageParent>("LoadingImageParent");
#endif
}

}  // namespace game
