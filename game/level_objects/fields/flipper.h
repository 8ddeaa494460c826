// The flipper: a paddle that kicks what lands on it toward `forceDirection`, turns out by 2° a
// physics step for 0.1 s and swings back at 1° a step; contacts are ignored for 1.1 s after one.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class Flipper final : public eng::Behaviour {
public:
    static constexpr float rotateSpeed = 2.0f;   // degrees per physics step while flipping out
    static constexpr float kReturnSpeed = 1.0f;  // degrees per physics step back to rest
    static constexpr float kMargin = 0.1f;       // how far past the paddle a party must be to be kicked
    static constexpr float kPlayerKick = 5.0f;   // to each of the nine bodies
    static constexpr float kOtherKick = 40.0f;

    float forceDirection = 0.0f;  // 0 up, 1 right, 2 down, 3 left; other values kick nothing
    bool flip = false;
    bool flipAllowed = true;
    bool inverted = false;
    eng::Quat defaultRotation;
    std::array<eng::Ref<eng::Object>, 9> l;  // l0 .. l8

    eng::Sequence FlipCooldown();

    void onStart() override;
    void onStep() override;
    void onContactBegin(const eng::Collision& c) override;

    static void describe(eng::TypeBuilder<Flipper>& t);

private:
    void turn(float degrees);
};

}  // namespace game
