// The main levels' camera set-up on "Main Camera": the listener volume from the stored main
// volume, then the graphics settings (blob camera, fog, bloom) and world 9's dark backgrounds.
// It removes itself once done, except in the last level, where it stays.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class MainCamera final : public eng::Behaviour {
public:
    void onStart() override;
    static void describe(eng::TypeBuilder<MainCamera>& t);
};

}  // namespace game
