/*
 * Contacts with the cat change two static values that live outside the roof: the drive's default
 * speed and the switch for the cat's raycasts. Touching slows the drive and holds the rays off;
 * leaving starts a short lift, after which the rays return, and lets onStep ease the speed back.
 */
#include "game/level_objects/fields/climbable_roof.h"

#include "engine/core/engine.h"
#include "game/cat/body/player_collision_control.h"
#include "game/cat/body/player_liquid_control.h"
#include "game/cat/controls/universal_controls.h"
#include "game/shared/names.h"

namespace game {

void ClimbableRoof::onStart() {
    for (int i = 0; i < 9; ++i) {
        liquid[i] = engine().find(names::liquid(i));
        liquidRB[i] = liquid[i] ? liquid[i]->getComponent<eng::RigidBody2D>() : nullptr;
    }
    if (eng::Object* canvas = engine().find(names::kCanvas)) uc = canvas->getComponent<UniversalControls>();
}

void ClimbableRoof::onContactBegin(const eng::Collision& c) {
    if (c.otherTag != tags::kPlayer) return;
    for (auto& rb : liquidRB)
        if (eng::RigidBody2D* b = rb.get()) b->addForce({0.0f, 3.0f});
    if (UniversalControls* controls = uc.get()) controls->LiquidButtonUp();
    PlayerLiquidControl::defaultSpeed = slowedDownSpeed;
    // Easing left on from an earlier leave would raise the speed again while the cat is on the
    // roof.
    lerpToNormalSpeed = false;
}

void ClimbableRoof::onContactStay(const eng::Collision& c) {
    // Repeating this during contact matters: if a lift from an earlier leave ends now and turns
    // the rays on, the next call turns them off again.
    if (c.otherTag == tags::kPlayer) PlayerCollisionControl::checkRaycasts = false;
}

void ClimbableRoof::onContactEnd(const eng::Collision& c) {
    if (c.otherTag != tags::kPlayer) return;
    startSequence(ApplyForceDelayed());
    lerpToNormalSpeed = true;
}

eng::Sequence ClimbableRoof::ApplyForceDelayed() {
    // Ten pushes, spread over about 0.1 s, go to the first body alone, and the rays stay off until
    // the last one.
    for (int i = 0; i < 10; ++i) {
        co_await eng::WaitSeconds{0.01f};
        if (eng::RigidBody2D* lead = liquidRB[0].get()) lead->addForce({0.0f, 5.0f});
    }
    PlayerCollisionControl::checkRaycasts = true;
}

void ClimbableRoof::onStep() {
    // Each step closes 0.3 % of the gap to normal: 1.0 becomes 1.003, then about 1.006.
    if (lerpToNormalSpeed)
        PlayerLiquidControl::defaultSpeed += (kNormalSpeed - PlayerLiquidControl::defaultSpeed) * kEasing;
}

// Also runs when the roof's scene unloads, so the cat's rays never stay off.
void ClimbableRoof::onDisable() { PlayerCollisionControl::checkRaycasts = true; }

void ClimbableRoof::describe(eng::TypeBuilder<ClimbableRoof>& t) {
    t.field("lerpToNormalSpeed", &ClimbableRoof::lerpToNormalSpeed);
}

}  // namespace game
