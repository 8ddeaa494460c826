// One step of the fade a breaking or dying object makes: it turns whiter twice as fast as it turns
// clear, so it flashes pale as it vanishes.
#pragma once

#include "engine/render/sprite_renderer.h"

namespace game {

inline void fadeToWhite(eng::SpriteRenderer& sprite, float step) {
    sprite.color.a -= step;
    sprite.color.r += 2.0f * step;
    sprite.color.g += 2.0f * step;
    sprite.color.b += 2.0f * step;
}

}  // namespace game
