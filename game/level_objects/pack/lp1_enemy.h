// The companion pack's enemy: patrols along x, turns with a hop at walls and at other pack
// enemies, and takes time off the hero block's countdown when it touches it. The speed is shared
// by all pack enemies; a fast one sets it for the whole level, and each scene load starts again
// from the normal speed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class LP1Enemy final : public eng::Behaviour {
public:
    static constexpr float kNormalSpeed = 0.08f;
    static constexpr float kSuperSpeed = 0.24f;
    static constexpr float kSuperScaleX = 16.0f;
    static constexpr float kSuperScaleY = 18.4f;
    static constexpr float kHop = 8.0f;
    static constexpr float kPushApart = 2.0f;
    static constexpr int kPenalty = 5;  // seconds off the countdown
    static constexpr int kSuperPenalty = 10;

    static inline float speed = kNormalSpeed;  // distance per physics step, shared by all pack enemies
    static void resetClassWide() { speed = kNormalSpeed; }

    bool superMode = false;
    bool movementAllowed = true;
    bool switchAllowed = true;
    bool goingLeft = true;

    void SwitchDirection();

    void onCreate() override;
    void onStart() override;
    void onStep() override;
    void onContactBegin(const eng::Collision& c) override;
    void onTriggerBegin(eng::Collider& other) override;
    void onTriggerStay(eng::Collider& other) override;

    static void describe(eng::TypeBuilder<LP1Enemy>& t);

private:
    eng::Sequence RestartSwitch();
    void wallContact(eng::Collider& other);
    void penalise();
};

}  // namespace game
