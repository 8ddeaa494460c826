// Sample: an overlay of the two light counters (lights drawn and mesh rebuilds this frame).
#pragma once

#include "engine/core/registry.h"
#include "engine/ui/immediate.h"

namespace game {

class HUD_Kivo final : public eng::ui::ImmediateBehaviour {
public:
    eng::Vec2 position{0, 0};  // fraction of the screen's width and height
    void onImmediateGui(eng::ui::ImmediateGui& gui) override;
    static void describe(eng::TypeBuilder<HUD_Kivo>& t) { t.field("position", &HUD_Kivo::position); }
};

}  // namespace game
