// The companion pack's credits tick a sound once a second for as long as the scene lasts.
#pragma once

#include "engine/core/engine.h"

namespace eng {
class AudioSource;
}

namespace game {

class LP1CreditsTick final : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> a;  // the own object's audio source
    void onStart() override;

private:
    eng::Sequence Tick();
};

}  // namespace game
