/*
 * Keeps two constant tables and the lookups over them. One table turns an API name into the ids a
 * report needs; the other says which saved counter, at which value, proves an achievement. A
 * catch-up row passes its name to the report, which looks it up in the first table, so both must
 * spell it alike.
 */
#include "game/flow/achievements/achievements.h"

namespace game {

namespace flow {

namespace {

// The number is 0 for all but the world rows, so only the API name tells the rows apart.
constexpr std::array<AchievementInfo, 16> kAchievements{{
    {"COMPLETE_WORLD_1", 1, "ach_complete_world_1"},
    {"COMPLETE_WORLD_2", 2, "ach_complete_world_2"},
    {"COMPLETE_WORLD_3", 3, "ach_complete_world_3"},
    {"COMPLETE_WORLD_4", 4, "ach_complete_world_4"},
    {"COMPLETE_WORLD_5", 5, "ach_complete_world_5"},
    {"COMPLETE_WORLD_6", 6, "ach_complete_world_6"},
    {"COMPLETE_WORLD_7", 7, "ach_complete_world_7"},
    {"COMPLETE_WORLD_8", 8, "ach_complete_world_8"},
    {"COMPLETE_WORLD_9", 9, "ach_complete_world_9"},
    {"COMPLETE_LP1_1", 0, "ach_complete_lp1_1"},
    {"COMPLETE_LP1_2", 0, "ach_complete_lp1_2"},
    {"COMPLETE_LP1_3", 0, "ach_complete_lp1_3"},
    {"COMPLETE_LP2", 0, "ach_complete_lp2"},
    {"ALWAYS_THERE", 0, "ach_always_there"},
    {"PACIFIST_RUN", 0, "ach_pacifist_run"},
    {"GOD_MODE", 0, "ach_god_mode"},
}};

// World 1 gives 10 * 1 - 1 = 9 and world 9 gives 89.
constexpr int32_t worldThreshold(int w) { return 10 * w - 1; }

// The member pointers let one loop read three different counters. ALWAYS_THERE, PACIFIST_RUN and
// GOD_MODE have no row.
const std::array<CatchUpRow, 13> kCatchUp{{
    {"COMPLETE_WORLD_1", &SaveProgress::levelUnlock, worldThreshold(1)},
    {"COMPLETE_WORLD_2", &SaveProgress::levelUnlock, worldThreshold(2)},
    {"COMPLETE_WORLD_3", &SaveProgress::levelUnlock, worldThreshold(3)},
    {"COMPLETE_WORLD_4", &SaveProgress::levelUnlock, worldThreshold(4)},
    {"COMPLETE_WORLD_5", &SaveProgress::levelUnlock, worldThreshold(5)},
    {"COMPLETE_WORLD_6", &SaveProgress::levelUnlock, worldThreshold(6)},
    {"COMPLETE_WORLD_7", &SaveProgress::levelUnlock, worldThreshold(7)},
    {"COMPLETE_WORLD_8", &SaveProgress::levelUnlock, worldThreshold(8)},
    {"COMPLETE_WORLD_9", &SaveProgress::levelUnlock, worldThreshold(9)},
    {"COMPLETE_LP1_1", &SaveProgress::levelUnlockCompanion, 10},
    {"COMPLETE_LP1_2", &SaveProgress::levelUnlockCompanion, 20},
    {"COMPLETE_LP1_3", &SaveProgress::levelUnlockCompanion, 30},
    {"COMPLETE_LP2", &SaveProgress::levelUnlockReset, 10},
}};

}  // namespace

// The match is exact, and the pointer stays valid for the whole run because it points into the
// constant table.
const AchievementInfo* achievementInfo(std::string_view apiName) {
    for (const auto& a : kAchievements)
        if (a.apiName == apiName) return &a;
    return nullptr;
}

const std::array<AchievementInfo, 16>& allAchievements() { return kAchievements; }
const std::array<CatchUpRow, 13>& catchUpTable() { return kCatchUp; }

}  // namespace flow

}  // namespace game
