// The achievements-screen button: no build offers that screen, so the button removes itself.
#pragma once

#include "engine/core/engine.h"

namespace game {

class ShowGameCenterAchievementsButton : public eng::Behaviour {
public:
    static void describe(eng::TypeBuilder<ShowGameCenterAchievementsButton>& t);
    void onCreate() override;
    // Would open the platform's achievements screen; there is none.
    void ShowAchievements() {}
};

}  // namespace game
