// A cap on how high a level list may be moved: each frame a world height above 1000 is set
// back to 1000.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class LevelList final : public eng::Behaviour {
public:
    static constexpr float kHighest = 1000.0f;
    void onFrame() override;
};

}  // namespace game
