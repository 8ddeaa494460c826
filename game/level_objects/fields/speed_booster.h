// The booster's sound: it plays when the cat enters, unless it is still playing. The push itself
// is the physics set-up of the booster's object (an area effector).
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class SpeedBooster final : public eng::Behaviour {
public:
    void onTriggerBegin(eng::Collider& other) override;

    static void describe(eng::TypeBuilder<SpeedBooster>&) {}
};

}  // namespace game
