// The control switch between the cat and the story companion, and the companion's branches of the
// movement handlers. Each of them does nothing while the scene has no live companion; for now the
// companion cannot be steered, so the branches are empty.
#include "game/cat/controls/universal_controls.h"

namespace game {

void UniversalControls::SwitchControl() {
    // A companion-pack level inherits the switch from the last cat level: there, and in any level
    // without a companion, the switch has nothing to act on.
    if (!catIsPlayer || !companion.alive()) return;
}

void UniversalControls::companionLeft() {}
void UniversalControls::companionRight() {}
void UniversalControls::companionLeftUp() {}
void UniversalControls::companionRightUp() {}

}  // namespace game
