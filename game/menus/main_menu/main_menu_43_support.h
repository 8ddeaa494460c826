// The menu camera's distance: further back (z -13) when the chosen resolution is 4:3, else -10.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class MainMenu43Support final : public eng::Behaviour {
public:
    bool mode43 = false;

    void onStart() override;
    void onFrame() override;

    static void describe(eng::TypeBuilder<MainMenu43Support>&) {}
};

}  // namespace game
