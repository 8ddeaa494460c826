// The companion pack's hero block on "Real Companion": the single square block the player steers
// in place of the cat, against the countdown of "Real Companion Timer". Each third of the pack
// gives it one ability, started by the input dispatcher: a sideways boost, a jump, or phasing out
// of the physical world. It dies on a pack enemy and in fire, and respawns at the last checkpoint
// it reached or restarts the level.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/physics/collision.h"

namespace eng {
class Bloom;
class RigidBody2D;
class SpriteRenderer;
}  // namespace eng

namespace game {

class RealCompanionTimer;

class RealCompanion final : public eng::Behaviour {
public:
    eng::Ref<eng::Object> t;
    eng::Ref<eng::RigidBody2D> r;
    eng::Ref<eng::SpriteRenderer> s;  // its alpha shows the phase state
    eng::Vec3 startPoint;
    eng::Vec3 spawnPoint;              // the start until a checkpoint is reached
    eng::Ref<RealCompanionTimer> timerScript;  // absent in a scene without a countdown
    eng::Ref<eng::Bloom> bloomScript;  // on "Main Camera LP1"; its intensity is the block's flash
    bool movementAllowed = true;       // steering applies; while false the horizontal position is frozen
    bool goLeft = false, goRight = false;  // written by the input dispatcher
    bool slowDown = false;             // touching a surface tagged "Slow Down"
    bool collisionWithJumpWall = false;  // has touched a "Jumpable Wall" or "Ignore Jump"
    float speed = 100.0f;              // steering force per physics step
    int collisionAmount = 0;           // open contacts since the last reset
    int zeta = 0;                      // phase request: 0 phase in, 1 phase out, 10 neither

    static inline float defaultSpeed = 90.0f;
    static inline float speedLerpSpeed = 0.1f;
    static inline float slowedDownSpeed = 20.0f;
    static inline int jumpPower = 50;
    static inline int boostPower = 20;

    eng::Sequence Jump();
    eng::Sequence Boost();
    eng::Sequence ZetaDown();
    eng::Sequence ZetaUp();
    void ExtraTime();
    // Takes `seconds` off the countdown, one every 0.1 s, with the countdown held meanwhile. It
    // runs on whichever behaviour starts it; cut short (its host removed), it lets the countdown
    // run again.
    eng::Sequence DecreaseTime(int seconds);
    eng::Sequence Teleport();
    void Die();

    void onStart() override;
    void onStep() override;
    void onContactBegin(const eng::Collision& c) override;
    void onContactEnd(const eng::Collision& c) override;
    void onTriggerBegin(eng::Collider& other) override;

    static void describe(eng::TypeBuilder<RealCompanion>& t);
    static void resetClassWide() {
        defaultSpeed = 90.0f;
        speedLerpSpeed = 0.1f;
        slowedDownSpeed = 20.0f;
        jumpPower = 50;
        boostPower = 20;
    }

private:
    eng::Sequence Flash();
    void easeSpeed();
};

}  // namespace game
