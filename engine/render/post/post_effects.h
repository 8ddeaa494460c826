// Ready-made post effects scenes attach to cameras. All work on 8-bit pictures.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/render/image_effect.h"
#include "engine/render/material.h"

namespace eng {

// Bright parts (above `threshold` in brightness) are blurred on a quarter-size picture and
// added back times `intensity`.
class Bloom : public ImageEffect {
public:
    float intensity = 0.5f;
    float threshold = 0.5f;
    float blurSize = 1.0f;     // tap spacing of the blur, in quarter-size texels
    int blurIterations = 2;    // 1..4
    void onRenderImage(RenderTexture& source, RenderTexture* destination) override;
    static void describe(TypeBuilder<Bloom>& t);

private:
    MaterialRef bright_, blur_, combine_;
};

// Darkens (and optionally blurs) towards the corners; separates red and blue towards the edges.
class VignetteAndChromaticAberration : public ImageEffect {
public:
    float intensity = 0.375f;          // corner darkening, 0 = none
    float chromaticAberration = 0.2f;  // edge colour separation in percent of the picture width
    float blur = 0.0f;                 // 0..1 blend towards a blurred picture at the corners
    float blurSpread = 0.75f;
    void onRenderImage(RenderTexture& source, RenderTexture* destination) override;
    static void describe(TypeBuilder<VignetteAndChromaticAberration>& t);

private:
    MaterialRef vignette_, blurMat_;
};

// Light streaks from the screen position of `sunTransform`: bright parts near the sun are blurred
// radially on a quarter-size picture and added in `sunColor` times `sunShaftIntensity`.
class SunShafts : public ImageEffect {
public:
    Ref<Object> sunTransform;
    Color sunColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color threshold{0.87f, 0.74f, 0.65f, 1.0f};  // brightness per channel that counts as sky
    float sunShaftIntensity = 1.15f;
    float sunShaftBlurRadius = 2.5f;
    int radialBlurIterations = 2;
    float maxRadius = 0.75f;  // fraction of the picture around the sun that can glow
    void onRenderImage(RenderTexture& source, RenderTexture* destination) override;
    static void describe(TypeBuilder<SunShafts>& t);

private:
    MaterialRef mask_, radial_, combine_;
};

// The picture in grey: every pixel's R = G = B = its luminance.
class Grayscale : public ImageEffect {
public:
    float rampOffset = 0.0f;  // added to the luminance
    void onRenderImage(RenderTexture& source, RenderTexture* destination) override;
    static void describe(TypeBuilder<Grayscale>& t);

private:
    MaterialRef mat_;
};

}  // namespace eng
