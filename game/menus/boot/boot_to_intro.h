// The boot loader of the plain desktop edition (no store marker): it loads "Intro" when its
// object starts.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class BootToIntro final : public eng::Behaviour {
public:
    void onStart() override;

    static void describe(eng::TypeBuilder<BootToIntro>&) {}
};

}  // namespace game
