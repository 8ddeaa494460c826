// The hidden spot: each entry of the cat's lead body reports ALWAYS_THERE.
#pragma once

#include "engine/core/engine.h"

namespace game {

class iWasAlwaysThere : public eng::Behaviour {
public:
    void onTriggerBegin(eng::Collider& other) override;
    // Entry of `other` into the spot's trigger.
    void entered(eng::Object& other);
};

}  // namespace game
