// Sample: remakes its lights every frame, at random places and in random colours.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace game {

class Light2D;

class StressTest_Kivo final : public eng::Behaviour {
public:
    int lightsPerIteration = 5;
    std::vector<eng::Ref<Light2D>> lightObjs;
    static int lightsGenerated;
    int frameCount = 0;
    float nextUpdate = 0.0f;
    float updateRate = 3.0f;

    void onFrame() override;
    eng::Color GetRandColor();
    static void describe(eng::TypeBuilder<StressTest_Kivo>& t) {
        t.field("lightsPerIteration", &StressTest_Kivo::lightsPerIteration);
    }
    static void resetClassWide() { lightsGenerated = 0; }
};

}  // namespace game
