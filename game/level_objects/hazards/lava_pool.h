// The lava pool: a splash at the first contact point of everything that falls in.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class LavaPool final : public eng::Behaviour {
public:
    std::string particles;  // template of the splash

    void onContactBegin(const eng::Collision& c) override;

    static void describe(eng::TypeBuilder<LavaPool>& t);
};

}  // namespace game
