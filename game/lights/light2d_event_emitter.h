// Raises a light's beam events every frame from the objects whose colliders overlap the light's
// area, without casting rays: an object is entered, stays once per collider each frame, and exits.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "game/lights/light2d.h"

namespace game {

class Light2D_EventEmitter final : public eng::Behaviour {
public:
    int32_t eventLayer = -1;
    eng::Ref<Light2D> kLight;
    LightTypeSetting kLightType = LightTypeSetting::Radial;
    std::vector<eng::Ref<eng::Object>> identifiedObjects;
    std::vector<eng::Ref<eng::Object>> unidentifiedObjects;
    ColliderObjects objs;

    void onStart() override;
    void onFrame() override;
    static void describe(eng::TypeBuilder<Light2D_EventEmitter>& t);
};

}  // namespace game
