/*
 * Looks up the Render module on each call instead of storing it, so the helpers give null when the
 * engine has none.
 */
#include "engine/render/image_effect.h"

#include "engine/core/engine.h"
#include "engine/render/render.h"

namespace eng {

Render* ImageEffect::render() const { return engine().module<Render>(); }

Graphics* ImageEffect::graphics() const {
    Render* r = render();
    return r ? &r->graphics() : nullptr;
}

Graphics* CameraHook::graphics() const {
    Render* r = engine().module<Render>();
    return r ? &r->graphics() : nullptr;
}

}  // namespace eng
