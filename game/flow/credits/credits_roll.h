// Scene content of the credits: moves its UI element up at a steady pace (the rolling text).
#pragma once

#include "engine/core/engine.h"

namespace game {

class CreditsRoll final : public eng::Behaviour {
public:
    float speed = 40.0f;    // canvas units per second of game time
    float duration = 0.0f;  // seconds of rolling before it stops; 0: until the scene ends
    float rolled = 0.0f;    // seconds rolled so far
    static void describe(eng::TypeBuilder<CreditsRoll>& t);
    void onFrame() override;
};

}  // namespace game
