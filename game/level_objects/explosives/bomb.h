// The level bomb: blinks red faster and faster while its beep rises in pitch, then explodes. It
// explodes at once on a hazard. Each bomb keeps the colour its sprite had at start.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class Bomb final : public eng::Behaviour {
public:
    static constexpr float startWaitTime = 0.7f;
    static constexpr float waitTimeLowerer = 0.1f;
    static constexpr int kRounds = 50;
    static constexpr float kPitchRise = 0.32f;  // per red flash

    eng::Color defaultColor;          // the sprite's own colour, taken at start
    float waitTime = startWaitTime;   // the current wait of the countdown
    eng::Ref<eng::SpriteRenderer> sprite;
    std::string explosion;            // template created where the bomb explodes

    void Explode();

    void onStart() override;
    void onContactBegin(const eng::Collision& c) override;

    static void describe(eng::TypeBuilder<Bomb>& t);

private:
    eng::Sequence Countdown();
    void setColor(eng::Color c);
};

}  // namespace game
