// Tints a fog sprite with its world's colour (chosen by the world digit of the scene's name),
// makes it fainter in levels with a main floor, then removes itself; the fog stays.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace game {

class FogScript final : public eng::Behaviour {
public:
    eng::Color world1Color{0, 0, 0, 0}, world2Color{0, 0, 0, 0}, world3Color{0, 0, 0, 0};
    eng::Color world4Color{0, 0, 0, 0}, world5Color{0, 0, 0, 0}, world6Color{0, 0, 0, 0};
    eng::Color world7Color{0, 0, 0, 0}, world8Color{0, 0, 0, 0}, world9Color{0, 0, 0, 0};

    void onStart() override;
    static void describe(eng::TypeBuilder<FogScript>& t);
};

}  // namespace game
