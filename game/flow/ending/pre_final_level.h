// Before the ending: a body of the cat touching this object takes control from the player, stops
// the nine bodies and knocks this object away (again on every touch).
#pragma once

#include "engine/core/engine.h"

namespace game {

class PreFinalLevel final : public eng::Behaviour {
public:
    void onContactBegin(const eng::Collision& c) override;
    void PreFinalLevelShit();
};

}  // namespace game
