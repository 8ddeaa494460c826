#include "game/flow/credits/lp1_credits_tick.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

namespace game {

void LP1CreditsTick::onStart() {
    a = object().getComponent<eng::AudioSource>();
    if (!a) {
        eng::log::error("LP1CreditsTick on \"" + object().name() + "\" has no audio source to tick.");
        return;
    }
    startSequence(Tick());
}

// One loop in place of a sequence that starts its own successor: the same once-a-second play.
eng::Sequence LP1CreditsTick::Tick() {
    while (a) {
        a->play();
        co_await eng::WaitSeconds{1.0f};
    }
}

}  // namespace game
