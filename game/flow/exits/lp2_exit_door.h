// The exit door of a reset-pack level ("LP2L10" down to "LP2L1"). The cat's lead body entering it
// shows the cover, raises the reset-pack counter, saves, and loads the previous-numbered level;
// after "LP2L1" a slow farewell fade leads to the reset pack's credits.
#pragma once

#include "engine/core/engine.h"
#include "game/flow/progress/save_progress.h"

namespace eng {
class Collider;
}

namespace game {

class LP2exitDoor final : public eng::Behaviour {
public:
    eng::Ref<SaveProgress> saveProgress;  // the record on "Save Progress", found at start

    void onStart() override;
    void onTriggerBegin(eng::Collider& other) override;
    void entered(eng::Object& other);
    // Black cover in, the goodbye text up, the pack's music down, the text down, "LP2 Credits".
    eng::Sequence SlowFade();
};

}  // namespace game
