// The reset pack's camera set-up: it sets the listener volume from the stored main volume and
// stays, idle.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class LP2Camera final : public eng::Behaviour {
public:
    void onStart() override;
    static void describe(eng::TypeBuilder<LP2Camera>& t);
};

}  // namespace game
