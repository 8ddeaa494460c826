// The companion pack's end trigger, placed in "LP1L30" in place of an exit door.
#pragma once

#include "engine/core/engine.h"

namespace game {

// The pack's end trigger in "LP1L30": the hero block touching it completes the pack, saves it and
// leads to "LP1 Credits" a second later.
class LP1End final : public eng::Behaviour {
public:
    void onContactBegin(const eng::Collision& c) override;
    void touched(eng::Object& other);
    eng::Sequence End();
};

}  // namespace game
