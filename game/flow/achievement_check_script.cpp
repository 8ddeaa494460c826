/*
 * At start, reports every catch-up row whose counter in the progress record has reached its
 * threshold, then destroys the object; with no record it returns first, and the object stays to no
 * further effect here.
 */
#include "game/flow/achievement_check_script.h"

#include "game/flow/achievements.h"
#include "game/flow/save_progress.h"
#include "game/flow/trophie_manager.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"

void AchievementCheckScript::onStart() {
    auto* record = game::findComponent<SaveProgress>(engine(), names::kSaveProgress);
    if (!record) return;  // nothing to catch up from; the catch-up stays
    if (auto* manager = game::findComponent<TrophieManager>(engine(), names::kTrophieManager)) {
        for (const auto& row : flow::catchUpTable())
            if (record->*row.counter >= row.threshold) flow::reportAchievement(*manager, row.apiName);
    }
    engine().destroy(object());
}
