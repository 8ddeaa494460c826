// One-shot catch-up after a games-service sign-in: reports every achievement the progress
// record already proves, then removes its own object.
#pragma once

#include "engine/core/engine.h"

namespace game {

class AchievementCheckScript : public eng::Behaviour {
public:
    void onStart() override;
};

}  // namespace game
