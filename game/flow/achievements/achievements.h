// The achievements by API name, their phone games-service ids and the catch-up table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/engine.h"
#include "game/flow/progress/save_progress.h"

namespace game {

// The achievement enumeration; the class holds nothing else.
class SteamAchievements : public eng::Behaviour {
public:
    enum class Achievement {
        COMPLETE_WORLD_1,
        COMPLETE_WORLD_2,
        COMPLETE_WORLD_3,
        COMPLETE_WORLD_4,
        COMPLETE_WORLD_5,
        COMPLETE_WORLD_6,
        COMPLETE_WORLD_7,
        COMPLETE_WORLD_8,
        COMPLETE_WORLD_9,
        COMPLETE_LP1_1,
        COMPLETE_LP1_2,
        COMPLETE_LP1_3,
        ALWAYS_THERE,
        PACIFIST_RUN,
        GOD_MODE,
    };
};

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
