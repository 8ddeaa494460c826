/*
 * Starts a countdown in onStart and, when the wait ends, destroys the whole object rather than
 * just this behaviour.
 */
#include "game/level_objects/removers/self_destruct.h"

#include "engine/core/engine.h"

namespace game {

void SelfDestruct::onStart() { startSequence(Countdown()); }

eng::Sequence SelfDestruct::Countdown() {
    co_await eng::WaitSeconds{waitTime};
    engine().destroy(object());
}

void SelfDestruct::describe(eng::TypeBuilder<SelfDestruct>& t) { t.field("waitTime", &SelfDestruct::waitTime); }

}  // namespace game
