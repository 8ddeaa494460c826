// The achievements by API name, their phone games-service ids and the catch-up table
// (the enumeration is SteamAchievements, steam_achievements.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/flow/progress/save_progress.h"

namespace game {

namespace flow {

struct AchievementInfo {
    std::string_view apiName;
    int32_t trophyId;             // numeric id callers pass along (the manager does not use it)
    std::string_view serviceId;  // the phone games service's id (build configuration)
};

// Every reported achievement, COMPLETE_LP2 included; nullptr for an unknown API name.
const AchievementInfo* achievementInfo(std::string_view apiName);
const std::array<AchievementInfo, 16>& allAchievements();

// Catch-up after a sign-in: an achievement the record already proves. World w is caught up
// from levelUnlock 10*w - 1, the pack achievements from the pack's level counts.
struct CatchUpRow {
    std::string_view apiName;
    int32_t SaveProgress::*counter;
    int32_t threshold;
};
const std::array<CatchUpRow, 13>& catchUpTable();

}  // namespace flow

}  // namespace game
