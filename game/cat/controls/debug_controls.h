// A developer aid: R restarts the level from its scene file. Levels that ship should not carry it,
// and it says so in the log when it starts.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class DebugControls final : public eng::Behaviour {
public:
    void onStart() override;
    void onFrame() override;
    static void describe(eng::TypeBuilder<DebugControls>&) {}
};

}  // namespace game
