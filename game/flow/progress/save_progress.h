// The progress record: how far the player got in each of the three tracks.
#pragma once

#include <cstdint>

#include "engine/core/engine.h"

namespace game {

class SaveProgress : public eng::Behaviour {
public:
    int32_t levelUnlock = 0;           // highest main level completed, 0..90
    int32_t levelUnlockCompanion = 0;  // highest companion-pack level completed, 0..30
    int32_t levelUnlockReset = 0;      // reset-pack levels completed in play order, 0..10

    static void describe(eng::TypeBuilder<SaveProgress>& t);
    // Keeps the holder (the parent object) across scene loads.
    void onStart() override;
};

}  // namespace game
