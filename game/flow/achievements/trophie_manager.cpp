/*
 * Routes achievement reports and judges the run achievements. A report by API name finds the
 * manager, is resolved to its ids and ends in UnlockAchievement, which does nothing off mobile.
 * StartNewRun sets the run flags, onExitToMenu clears one of them, and CheckAdvancedTrophies turns
 * those still set into reports.
 */
#include "game/flow/achievements/trophie_manager.h"

#include "engine/core/log.h"
#include "game/flow/achievements/achievements.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"

namespace game {

void TrophieManager::describe(eng::TypeBuilder<TrophieManager>& t) {
    t.field("newRun", &TrophieManager::newRun)
        .field("noEnemiesKilled", &TrophieManager::noEnemiesKilled)
        .field("noDeaths", &TrophieManager::noDeaths)
        .method("StartNewRun", &TrophieManager::StartNewRun)
        .method("CheckAdvancedTrophies", &TrophieManager::CheckAdvancedTrophies);
}

void TrophieManager::onCreate() {
    engine().keepAlive(object());
    newRun = false;
}

void TrophieManager::onStart() {
    // A scene that brings another manager: the older one found by name goes.
    eng::Object* found = engine().find(names::kTrophieManager);
    // The comparison matters because the search by name can return this very object.
    if (found && found != &object()) engine().destroy(*found);
    mobile = game::platformOf(engine()).identity().isMobile();
}

void TrophieManager::UnlockAchievement(int32_t /*id*/, const std::string& idM, const std::string& /*idS*/) {
    if (!mobile) return;
    // The callback holds a reference it can test, since a plain `this` could dangle by the time
    // the answer arrives.
    eng::Ref<TrophieManager> self(this);
    game::platformOf(engine()).achievements().reportProgress(idM, 100.0, [self](bool success) {
        // The answer comes later; a manager removed meanwhile takes no notice.
        if (success && self) eng::log::info("Mobile Success!");
    });
}

void TrophieManager::StartNewRun() {
    newRun = true;
    noEnemiesKilled = true;
    noDeaths = true;
}

// Leaves newRun set, so a second call in the same run reports again.
void TrophieManager::CheckAdvancedTrophies() {
    if (!newRun) return;
    if (noEnemiesKilled) flow::reportAchievement(*this, "PACIFIST_RUN");
    if (noDeaths) flow::reportAchievement(*this, "GOD_MODE");
}

namespace flow {

void reportAchievement(TrophieManager& manager, std::string_view apiName) {
    const AchievementInfo* info = achievementInfo(apiName);
    // An unknown name is logged and dropped before its ids are needed.
    if (!info) {
        eng::log::error("Unknown achievement \"" + eng::printable(apiName, 80) + "\".");
        return;
    }
    manager.UnlockAchievement(info->trophyId, std::string(info->serviceId), std::string(info->apiName));
}

void reportAchievement(eng::Engine& e, std::string_view apiName) {
    if (auto* m = game::findComponent<TrophieManager>(e, names::kTrophieManager)) reportAchievement(*m, apiName);
}

// noDeaths is left alone, so a run that visits the menu can still report GOD_MODE.
void onExitToMenu(eng::Engine& e) {
    if (auto* m = game::findComponent<TrophieManager>(e, names::kTrophieManager)) m->noEnemiesKilled = false;
}

}  // namespace flow

}  // namespace game
