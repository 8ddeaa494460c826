// Sample: a light that turns smoothly towards a target.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace game {

class Light2D;

class LookAt_Kivo final : public eng::Behaviour {
public:
    eng::Ref<eng::Object> target;
    float smoothLookSpeed = 5.0f;
    eng::Vec3 tPos;
    eng::Ref<Light2D> lightRef;
    void onStart() override;
    void onFrame() override;
    static void describe(eng::TypeBuilder<LookAt_Kivo>& t);
};

}  // namespace game
