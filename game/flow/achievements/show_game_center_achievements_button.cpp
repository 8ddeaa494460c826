/*
 * Registers the button's method by name, yet destroys the button's whole object as soon as it is
 * created.
 */
#include "game/flow/achievements/show_game_center_achievements_button.h"

namespace game {

void ShowGameCenterAchievementsButton::describe(eng::TypeBuilder<ShowGameCenterAchievementsButton>& t) {
    t.method("ShowAchievements", &ShowGameCenterAchievementsButton::ShowAchievements);
}

void ShowGameCenterAchievementsButton::onCreate() { engine().destroy(object()); }

}  // namespace game
