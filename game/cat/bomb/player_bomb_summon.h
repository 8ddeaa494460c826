// On the lead body "Liquid 0": calls a bomb into being above the cat, unless an explosion is still
// growing.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class PlayerBombSummon final : public eng::Behaviour {
public:
    std::string playerBomb;  // template of the bomb
    static inline float yExtraHeight = 1.5f;

    void Summon();

    static void describe(eng::TypeBuilder<PlayerBombSummon>& t) { t.field("playerBomb", &PlayerBombSummon::playerBomb); }
    static void resetClassWide() { yExtraHeight = 1.5f; }
};

}  // namespace game
