// Shared steps of the post effects.
#pragma once

#include <array>

#include "engine/render/graphics.h"
#include "engine/render/render.h"

namespace eng::post {

// A material of the named shader, made once per effect; false when it cannot run here.
bool ensure(Render* r, MaterialRef& m, const char* shader);

// Blurs `a` in place on the pool's pictures of its size, `iterations` four-tap passes
// with growing spacing; returns the picture that holds the result (a or the scratch one).
RenderTexture* blur(Render& r, RenderTexture* a, Material& fourTap, int iterations, float spacing);

}  // namespace eng::post
