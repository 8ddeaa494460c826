// Sits on background particle objects and removes its object as soon as its scene starts,
// in every scene, so no such object is ever shown.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class BackgroundParticles final : public eng::Behaviour {
public:
    void onStart() override;
    static void describe(eng::TypeBuilder<BackgroundParticles>& t);
};

}  // namespace game
