// SDL key codes to the engine's keys (by the character the layout gives, like the key names).
#pragma once

#include <SDL2/SDL_keycode.h>

#include "engine/input/key.h"

namespace eng {

// Key::None for keys outside the table.
Key keyFromSdl(SDL_Keycode sym);

}  // namespace eng
