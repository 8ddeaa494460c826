// The companion pack's camera set-up: the listener volume, then the post effects the player
// switched off (vignette, bloom, sun shafts) are removed; then it removes itself.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class MainCameraLP1 final : public eng::Behaviour {
public:
    void onStart() override;
    static void describe(eng::TypeBuilder<MainCameraLP1>& t);
};

}  // namespace game
