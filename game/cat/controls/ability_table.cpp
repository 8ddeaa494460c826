#include "game/cat/controls/ability_table.h"

#include "game/shared/scene_names.h"

namespace game {

namespace {

// Main levels by number (10*(w-1)+l) and reset-pack levels by the number in their name ("LP2L7"
// is 7), which is how the off-lists are written.
struct Where {
    bool main = false;
    bool reset = false;
    int n = 0;
};

Where whereIs(std::string_view scene) {
    auto level = scenes::levelOf(scene);
    if (!level) return {};
    if (level->track == scenes::Track::Main) return {true, false, level->number};
    if (level->track == scenes::Track::Reset) return {false, true, scenes::kResetLevels + 1 - level->number};
    return {};
}

bool in(int n, int first, int last) { return n >= first && n <= last; }

}  // namespace

Abilities abilitiesFor(std::string_view sceneName, bool steamRingHasBoxCollider) {
    const Where w = whereIs(sceneName);
    const int n = w.n;
    Abilities a;
    if (w.main) {
        // steam: off in W1L1..W2L1 and W7L2..W9L10
        a.steam = !(in(n, 1, 11) || in(n, 62, 90));
        // switch: off in W1L1..W3L10, in W4L1 until its ring's collider is gone, and in W8L2..W9L10
        a.switchControl = !(in(n, 1, 30) || (n == 31 && steamRingHasBoxCollider) || in(n, 72, 90));
        // summon: off in W1L1..W6L1 and W9L2..W9L10
        a.summon = !(in(n, 1, 51) || in(n, 82, 90));
    } else if (w.reset) {
        a.steam = !(n == 1 || in(n, 7, 10));
        a.switchControl = !(in(n, 1, 3) || in(n, 8, 10));
        a.summon = !(in(n, 1, 5) || in(n, 9, 10));
    }
    return a;
}

}  // namespace game
