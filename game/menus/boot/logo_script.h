// The intro's logo: off phones and tablets it sets the frame-rate target to 120 when it starts;
// its animation may end the intro early through EndIntro.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class LogoScript final : public eng::Behaviour {
public:
    void onStart() override;
    void EndIntro();

    static void describe(eng::TypeBuilder<LogoScript>& t);
};

}  // namespace game
