// Removes whatever collides with it (optionally sparing objects marked static).
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class ObjectDestroyer final : public eng::Behaviour {
public:
    bool dynamicOnly = false;  // spare objects marked static in the scene

    void onContactBegin(const eng::Collision& c) override;

    static void describe(eng::TypeBuilder<ObjectDestroyer>& t);
};

}  // namespace game
