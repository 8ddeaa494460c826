/*
 * Adds the renderer's component types, from cameras and sprites to particles and post effects, to
 * the one shared type registry. Each string is the name its type is registered under, so it has to
 * match the name used to look the type up.
 */
#include "engine/core/registry.h"
#include "engine/render/animation.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/render/post/post_effects.h"
#include "engine/render/render.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"

namespace eng {

void registerRenderTypes() {
    auto& r = TypeRegistry::instance();
    r.add<Camera>("Camera");
    r.add<Animation>("Animation");
    r.add<SpriteRenderer>("SpriteRenderer");
    r.add<MeshFilter>("MeshFilter");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<ParticleEmitter>("ParticleEmitter");
    r.add<TextRenderer>("TextRenderer");
    r.add<Bloom>("Bloom");
    r.add<VignetteAndChromaticAberration>("VignetteAndChromaticAberration");
    r.add<SunShafts>("SunShafts");
    r.add<Grayscale>("Grayscale");
}

}  // namespace eng
