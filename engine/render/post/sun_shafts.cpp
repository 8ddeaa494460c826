/*
 * Masks the bright parts near the sun into a quarter-size picture, blurs that radially between two
 * pool pictures and combines the result with the source. The sun is placed through the camera
 * graphics holds as current, so the effect belongs inside a camera's drawing. Without a camera, a
 * sun or usable materials the source is copied through.
 */
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/post/post_effects.h"
#include "engine/render/post/post_util.h"

namespace eng {

void SunShafts::onRenderImage(RenderTexture& source, RenderTexture* destination) {
    Render* r = render();
    Graphics* g = graphics();
    if (!g) return;
    const Camera* cam = g->currentCamera();
    Object* sun = sunTransform.get();
    if (!cam || !sun || !post::ensure(r, mask_, "SunShaftsMask") || !post::ensure(r, radial_, "SunShaftsRadial") ||
        !post::ensure(r, combine_, "SunShaftsCombine")) {
        g->blit(source, destination);
        return;
    }
    Vec3 s = cam->worldToScreenPoint(sun->transform().position());
    Rect px = cam->pixelRect();
    if (s.z <= 0.0f || px.width <= 0 || px.height <= 0) {  // the sun is behind the camera
        g->blit(source, destination);
        return;
    }
    // The sun's place as a fraction of the camera's rectangle: x 500 in a rectangle starting at
    // 100 and 800 wide gives 0.5. A sun outside the picture falls outside 0 to 1.
    Vec4 sunUv{(s.x - px.x) / px.width, (s.y - px.y) / px.height, 0, 0};
    RenderTexture* a = r->pool().acquire(std::max(1, source.width() / 4), std::max(1, source.height() / 4));
    RenderTexture* b = r->pool().acquire(a->width(), a->height());
    mask_->setVector("_Threshold", {threshold.r, threshold.g, threshold.b, threshold.a});
    mask_->setVector("_SunPosition", sunUv);
    mask_->setFloat("_MaxRadius", maxRadius);
    g->blit(source, a, *mask_);
    radial_->setVector("_SunPosition", sunUv);
    for (int i = 0; i < std::clamp(radialBlurIterations, 1, 8); ++i) {
        // Each pass reaches further: a radius of 2.5 gives 2.5, then 5.
        radial_->setFloat("_BlurRadius", sunShaftBlurRadius * (1.0f + static_cast<float>(i)));
        g->blit(*a, b, *radial_);
        // After the swap a is the latest result, also when the loop ends.
        std::swap(a, b);
    }
    combine_->setTexture("_Shafts", borrowTexture(a));
    combine_->setColor("_SunColor", sunColor);
    combine_->setFloat("_Intensity", sunShaftIntensity);
    g->blit(source, destination, *combine_);
    // Unset before a goes back to the pool, because the material lives on.
    combine_->setTexture("_Shafts", {});
    r->pool().release(a);
    r->pool().release(b);
}

void SunShafts::describe(TypeBuilder<SunShafts>& t) {
    t.field("sunTransform", &SunShafts::sunTransform);
    t.field("sunColor", &SunShafts::sunColor);
    t.field("threshold", &SunShafts::threshold);
    t.field("sunShaftIntensity", &SunShafts::sunShaftIntensity);
    t.field("sunShaftBlurRadius", &SunShafts::sunShaftBlurRadius);
    t.field("radialBlurIterations", &SunShafts::radialBlurIterations);
    t.field("maxRadius", &SunShafts::maxRadius);
}

}  // namespace eng
