/*
 * Compares the saved counters with the catch-up table once at start and hands each row that is met
 * to the achievement manager.
 */
#include "game/flow/achievements/achievement_check_script.h"

#include "game/flow/achievements/achievements.h"
#include "game/flow/progress/save_progress.h"
#include "game/flow/achievements/trophie_manager.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"

namespace game {

void AchievementCheckScript::onStart() {
    auto* record = game::findComponent<SaveProgress>(engine(), names::kSaveProgress);
    if (!record) return;  // nothing to catch up from; the catch-up stays
    if (auto* manager = game::findComponent<TrophieManager>(engine(), names::kTrophieManager)) {
        for (const auto& row : flow::catchUpTable())
            if (record->*row.counter >= row.threshold) flow::reportAchievement(*manager, row.apiName);
    }
    // Also reached when no manager was found, so in that case the object goes without a report.
    engine().destroy(object());
}

}  // namespace game
