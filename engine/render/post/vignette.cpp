/*
 * Darkens the corners and separates the colours in one pass, with a half-size blurred copy for the
 * shader to blend in. That copy is made only when blur is above 0, and without both materials the
 * source is copied through.
 */
#include "engine/render/post/post_effects.h"
#include "engine/render/post/post_util.h"

namespace eng {

void VignetteAndChromaticAberration::onRenderImage(RenderTexture& source, RenderTexture* destination) {
    Render* r = render();
    Graphics* g = graphics();
    if (!g) return;
    if (!post::ensure(r, vignette_, "Vignette") || !post::ensure(r, blurMat_, "BlurFourTap")) {
        g->blit(source, destination);
        return;
    }
    RenderTexture* blurred = nullptr;
    if (blur > 0.0f) {
        RenderTexture* half = r->pool().acquire(std::max(1, source.width() / 2), std::max(1, source.height() / 2));
        g->blit(source, half);
        // Two passes at twice blurSpread put the taps at 0.75 and 2.25 for the default 0.75. half
        // is given up to blur; only blurred is still held.
        blurred = post::blur(*r, half, *blurMat_, 2, blurSpread * 2.0f);
        vignette_->setTexture("_BlurTex", borrowTexture(blurred));
    } else {
        vignette_->setTexture("_BlurTex", {});
    }
    vignette_->setFloat("_Intensity", intensity);
    vignette_->setFloat("_ChromaticAberration", chromaticAberration);
    vignette_->setFloat("_Blur", blur);
    g->blit(source, destination, *vignette_);
    // The material must not keep a picture the pool can hand out again.
    vignette_->setTexture("_BlurTex", {});
    if (blurred) r->pool().release(blurred);
}

void VignetteAndChromaticAberration::describe(TypeBuilder<VignetteAndChromaticAberration>& t) {
    t.field("intensity", &VignetteAndChromaticAberration::intensity);
    t.field("chromaticAberration", &VignetteAndChromaticAberration::chromaticAberration);
    t.field("blur", &VignetteAndChromaticAberration::blur);
    t.field("blurSpread", &VignetteAndChromaticAberration::blurSpread);
}

}  // namespace eng
