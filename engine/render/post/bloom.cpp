/*
 * Extracts the bright parts, blurs them and adds them to the source; if a material cannot be used,
 * the source is copied through so the next effect still gets a picture.
 */
#include "engine/render/post/post_effects.h"
#include "engine/render/post/post_util.h"

namespace eng {

void Bloom::onRenderImage(RenderTexture& source, RenderTexture* destination) {
    Render* r = render();
    Graphics* g = graphics();
    if (!g) return;
    if (!post::ensure(r, bright_, "BloomBright") || !post::ensure(r, blur_, "BlurFourTap") ||
        !post::ensure(r, combine_, "BloomCombine")) {
        g->blit(source, destination);
        return;
    }
    // The bright parts on a quarter-size picture, blurred, then added back.
    RenderTexture* small = r->pool().acquire(std::max(1, source.width() / 4), std::max(1, source.height() / 4));
    bright_->setFloat("_Threshold", threshold);
    g->blit(source, small, *bright_);
    // blur takes over small and returns the one picture still held, so only blurred is released
    // below.
    RenderTexture* blurred = post::blur(*r, small, *blur_, blurIterations, blurSize);
    combine_->setTexture("_Bloom", borrowTexture(blurred));
    combine_->setFloat("_Intensity", intensity);
    g->blit(source, destination, *combine_);
    // The material outlives this call, so it lets go of the picture before the pool gets it back.
    combine_->setTexture("_Bloom", {});
    r->pool().release(blurred);
}

void Bloom::describe(TypeBuilder<Bloom>& t) {
    t.field("intensity", &Bloom::intensity);
    t.field("threshold", &Bloom::threshold);
    t.field("blurSize", &Bloom::blurSize);
    t.field("blurIterations", &Bloom::blurIterations);
}

}  // namespace eng
