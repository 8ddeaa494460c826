// The control switch between the cat and the story companion, and the companion's branches of the
// movement handlers.
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "game/cat/body/player_liquid_control.h"
#include "game/cat/companions/companion.h"
#include "game/cat/controls/universal_controls.h"
#include "game/presentation/camera/follow_player.h"
#include "game/shared/names.h"

namespace game {

namespace {

Companion* companionOf(const eng::Ref<eng::Object>& o) {
    eng::Object* obj = o.get();
    return obj ? obj->getComponent<Companion>() : nullptr;
}

}  // namespace

void UniversalControls::SwitchControl() {
    // A companion-pack level inherits the switch from the last cat level: there, and in any level
    // without a companion, the switch has nothing to act on.
    Companion* c = companionOf(companion);
    if (!catIsPlayer || !c) return;
    eng::Engine& e = engine();

    setOnAll(&PlayerLiquidControl::goLeft, false);
    setOnAll(&PlayerLiquidControl::goRight, false);
    setOnAll(&PlayerLiquidControl::isSteam, false);
    setOnAll(&PlayerLiquidControl::isLiquid, false);
    c->goLeft = false;
    c->goRight = false;

    eng::Object* camera = e.find(names::kMainCamera);
    FollowPlayer* follow = camera ? camera->getComponent<FollowPlayer>() : nullptr;
    if (controlPlayer) {
        if (follow) follow->player = &c->object();
        c->movementAllowed = true;
        DisableSteamButton();
        DisableJumpButton();
        DisableLiquidButton();
        DisableSummonButton();
        controlPlayer = false;
        LerpColors(PlayerLiquidControl::defaultColor, 1);
    } else {
        if (follow) follow->player = liquid[0];
        c->movementAllowed = false;
        EnableSteamButton();
        EnableJumpButton();
        EnableLiquidButton();
        EnableSummonButton();
        // After the steam-loss cinematic of "W7L1" the ability table would give steam back.
        eng::Object* loss = e.find(names::kSteamRingLoss);
        if (e.activeSceneName() == "W7L1" && loss && !loss->getComponent<eng::BoxCollider2D>())
            DisableSteamButton();
        else
            AbilitiesCheck();
        controlPlayer = true;
    }
}

void UniversalControls::companionLeft() {
    if (Companion* c = companionOf(companion)) c->goLeft = true;
}
void UniversalControls::companionRight() {
    if (Companion* c = companionOf(companion)) c->goRight = true;
}
void UniversalControls::companionLeftUp() {
    if (Companion* c = companionOf(companion)) c->goLeft = false;
}
void UniversalControls::companionRightUp() {
    if (Companion* c = companionOf(companion)) c->goRight = false;
}

}  // namespace game
