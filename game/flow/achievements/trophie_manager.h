// The achievement manager: takes every achievement report (sent to the phone games service on
// phones and tablets only) and keeps the flags of a run for the two run achievements.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace game {

class TrophieManager : public eng::Behaviour {
public:
    bool newRun = false;           // a run is under way (from the exit of the first level)
    bool noEnemiesKilled = true;   // no kill and no exit to the menu since the run began
    bool noDeaths = true;          // no death since the run began
    bool mobile = false;           // set at start from the platform

    static void describe(eng::TypeBuilder<TrophieManager>& t);
    void onCreate() override;
    void onStart() override;

    // Reports progress 100 for the games-service id `idM`; `id` and `idS` are not used.
    void UnlockAchievement(int32_t id, const std::string& idM, const std::string& idS);
    void StartNewRun();
    void CheckAdvancedTrophies();
};

namespace flow {

// Reports an achievement by API name through the manager on "TrophieManager", when it exists.
void reportAchievement(eng::Engine& e, std::string_view apiName);
void reportAchievement(TrophieManager& manager, std::string_view apiName);

// The step the level's exit to the main menu runs before loading "Main Menu": leaving a level
// for the menu ends a pacifist run.
void onExitToMenu(eng::Engine& e);

}  // namespace flow

}  // namespace game
