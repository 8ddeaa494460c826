// The walking enemy: a physical body that steps along world x each physics step, turns at walls,
// other enemies and buttons, and dies on hazards or when the cat lands on its weak point. It never
// hurts the cat itself; the cat's contact handling decides that from the tag "Enemy".
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class TrophieManager;

class Enemy final : public eng::Behaviour {
public:
    static constexpr float speed = 0.04f;        // step along world x per physics step
    static constexpr float fadeSpeed = 0.05f;    // alpha lost per physics step while fading
    static constexpr float shrinkSpeed = 0.03f;  // local-scale loss per physics step and axis

    float extraGravity = 5.0f;      // downward force added each physics step while moving
    bool movementAllowed = true;    // cleared for good by the death
    bool switchAllowed = true;      // false for 0.1 s after each turn
    bool goingLeft = true;          // walking toward -x
    bool shrink = false;
    bool fadeColor = false;
    bool dying = false;
    bool lastCollisionWithPlayer = false;  // the latest contact entry was with a cat body
    std::string deathParticles;            // template created where the enemy dies
    eng::Ref<TrophieManager> trophieManager;

    // Turns round with a small hop when a turn is allowed.
    void SwitchDirection();
    // The death; any behaviour may host it (the weak point does).
    eng::Sequence Death();

    void onStart() override;
    void onStep() override;
    void onContactBegin(const eng::Collision& c) override;

    static void describe(eng::TypeBuilder<Enemy>& t);

private:
    eng::Sequence RestartSwitch();
    void removeChild(std::string_view name);
};

}  // namespace game
