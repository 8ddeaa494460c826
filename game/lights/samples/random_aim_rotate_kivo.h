// Sample: a light that aims at a new even height from -8 to 8 every second.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace game {

class Light2D;

class RandomAimRotate_Kivo final : public eng::Behaviour {
public:
    int position = 0;
    eng::Vec3 tPos;
    eng::Ref<Light2D> l;
    void onStart() override;
    void onFrame() override;
    void ChangePosition();
    static void describe(eng::TypeBuilder<RandomAimRotate_Kivo>& t) { t.method("ChangePosition", &RandomAimRotate_Kivo::ChangePosition); }
};

}  // namespace game
