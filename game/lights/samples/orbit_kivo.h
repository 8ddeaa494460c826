// Sample: an object circling another object, or a point, about the world z axis.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace game {

class Orbit_Kivo final : public eng::Behaviour {
public:
    eng::Ref<eng::Object> objectToOrbit;
    eng::Vec3 pointToOrbit;
    float orbitSpeed = 25.0f;  // degrees per second
    void onFrame() override;
    static void describe(eng::TypeBuilder<Orbit_Kivo>& t);
};

}  // namespace game
