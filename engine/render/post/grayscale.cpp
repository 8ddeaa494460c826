/*
 * Draws the picture through the grey shader with rampOffset as its input, or copies it unchanged
 * when the material cannot be used, so the destination still gets a picture.
 */
#include "engine/render/graphics.h"
#include "engine/render/post/post_effects.h"
#include "engine/render/post/post_util.h"

namespace eng {

void Grayscale::onRenderImage(RenderTexture& source, RenderTexture* destination) {
    Graphics* g = graphics();
    if (!g) return;
    if (!post::ensure(render(), mat_, "Grayscale")) {
        g->blit(source, destination);
        return;
    }
    mat_->setFloat("_RampOffset", rampOffset);
    g->blit(source, destination, *mat_);
}

void Grayscale::describe(TypeBuilder<Grayscale>& t) { t.field("rampOffset", &Grayscale::rampOffset); }

}  // namespace eng
