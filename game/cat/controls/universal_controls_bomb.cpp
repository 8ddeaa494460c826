// The bomb summon of the input dispatcher.
#include "game/cat/controls/universal_controls.h"

namespace game {

// The summon key and the on-screen summon control land here; the bomb itself is summoned by the
// lead body's summoner, which this handler will call once it exists.
void UniversalControls::SummonButton() {}

}  // namespace game
