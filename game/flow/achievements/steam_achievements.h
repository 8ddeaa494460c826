// The achievement enumeration of the desktop store edition; the behaviour holds nothing else.
#pragma once

#include "engine/core/component.h"

namespace game {

class SteamAchievements final : public eng::Behaviour {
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

}  // namespace game
