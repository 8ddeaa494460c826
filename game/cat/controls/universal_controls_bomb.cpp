// The bomb summon of the input dispatcher.
#include "engine/core/engine.h"
#include "game/cat/bomb/player_bomb_summon.h"
#include "game/cat/controls/universal_controls.h"
#include "game/shared/names.h"

namespace game {

// The summon key and the on-screen summon control: one bomb at a time, then the liquid form ends.
void UniversalControls::SummonButton() {
    if (!controlAllowed || !catIsPlayer) return;
    eng::Engine& e = engine();
    if (e.find(names::kPlayerBombClone)) return;
    eng::Object* lead = liquid[0].get();
    if (auto* summoner = lead ? lead->getComponent<PlayerBombSummon>() : nullptr) summoner->Summon();
    LiquidButtonUp();
}

}  // namespace game
