// The story companion on "Companion": it rides inside the cat's lead body "Liquid 0", shrunk to
// nothing, until the control switch hands it the movement input. Then it pops out above the cat
// and is pushed left and right while the picture turns grey; when control goes back to the cat it
// waits where it is until a body of the cat touches it, and is taken back in. While it is outside
// the cat its countdown of 100 runs down, and the level restarts when it is used up.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/physics/collision.h"

namespace eng {
class AudioSource;
class RigidBody2D;
}  // namespace eng

namespace game {

class Companion final : public eng::Behaviour {
public:
    float timeLeft = 100.0f;
    float timeLeftFloored = 100.0f;    // timeLeft to the nearest whole number, for display
    std::string timeLeftText = "100";
    bool movementAllowed = false;      // the player steers the companion (the control switch writes it)
    bool goLeft = false, goRight = false;  // held direction (the dispatcher writes them)
    bool animateIn = false;            // shrinking into the cat
    bool animateOut = false;           // growing back after popping out
    eng::Ref<eng::Object> t;           // own object, found at start
    eng::Ref<eng::RigidBody2D> r;
    eng::Ref<eng::Object> liquid0;     // the cat's lead body
    eng::Ref<eng::Object> mainCamera;  // carries the grey-picture effect, when there is one
    eng::Ref<eng::AudioSource> a;      // heard while the companion is outside the cat

    static inline float speed = 15.0f;       // sideways drive force
    static inline float lerpSpeed = 0.15f;   // share of the way to the cat's middle per physics step
    static inline float scaleSpeed = 0.1f;   // share of the way to the target scale per physics step

    // Rides inside the cat: its transform has a parent.
    bool inside() const;

    void onStart() override;
    void onStep() override;
    void onContactBegin(const eng::Collision& c) override;

    static void describe(eng::TypeBuilder<Companion>& t);
    static void resetClassWide() {
        speed = 15.0f;
        lerpSpeed = 0.15f;
        scaleSpeed = 0.1f;
    }

private:
    void popOut();
    void countDown();
};

}  // namespace game
