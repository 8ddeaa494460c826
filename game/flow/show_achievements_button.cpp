/*
 * Makes ShowAchievements callable by name, yet removes the button's whole object as soon as it is
 * created.
 */
#include "game/flow/show_achievements_button.h"

void ShowGameCenterAchievementsButton::describe(eng::TypeBuilder<ShowGameCenterAchievementsButton>& t) {
    t.method("ShowAchievements", &ShowGameCenterAchievementsButton::ShowAchievements);
}

void ShowGameCenterAchievementsButton::onCreate() { engine().destroy(object()); }
