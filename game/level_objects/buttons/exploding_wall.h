// The wall that the explosion of the cat's bomb blows away.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class ExplodingWall final : public eng::Behaviour {
public:
    void onContactBegin(const eng::Collision& c) override;

    static void describe(eng::TypeBuilder<ExplodingWall>&) {}
};

}  // namespace game
