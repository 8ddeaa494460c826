// The take-over of the stored key bindings at the end of the level set-up (desktops and the web
// edition). Until the binding store exists the keys set on the scene object stay.
#include "game/cat/controls/universal_controls.h"

namespace game {

void UniversalControls::TakeOverKeyBindings() {}

}  // namespace game
