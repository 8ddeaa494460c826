// Removes its object when the game runs on a phone or a tablet.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class DestroyOnMobile final : public eng::Behaviour {
public:
    void onStart() override;
    static void describe(eng::TypeBuilder<DestroyOnMobile>& t);
};

}  // namespace game
