// The image effect of the "Metaball Camera", which draws only the cat's nine bodies: it shrinks
// that picture to a quarter of its width and height, blurs it in a few four-tap passes so that
// the separate bodies run together, and draws the blurred picture onto the output through
// `CutOutMaterial`, which fills the blurred shape with the cat's colour: one blob. The blurred
// picture itself has no background of its own and is not copied out. Every pass works only on
// the part of the picture around the bodies (the camera's content area grown by the blur's
// reach), the cut-out only over the blob's bounds.
#pragma once

#include <array>

#include "engine/core/registry.h"
#include "engine/render/image_effect.h"
#include "engine/render/material.h"

namespace game {

class MetaballEffect final : public eng::ImageEffect {
public:
    int iterations = 3;       // cone blur passes
    float blurSpread = 0.6f;  // growth of the tap offset from one pass to the next
    eng::ShaderRef blurShader;
    // The blur material, made from `blurShader` on first use and shared by every instance.
    static inline eng::MaterialRef m_Material;
    eng::MaterialRef CutOutMaterial;

    // The shared blur material, made anew when it is absent.
    eng::MaterialRef material();

    // One four-tap draw of src into dst at offset 0.5 + pass * blurSpread.
    void FourTapCone(eng::RenderTexture& src, eng::RenderTexture& dst, int pass);
    // One four-tap draw of src into dst at offset 1.
    void DownSample4x(eng::RenderTexture& src, eng::RenderTexture& dst);

    // How far, in texels of the quarter-size picture, the blur carries a body's picture outward.
    float reach() const;
    // The part of the picture the passes work on: the bodies' part grown by twice the reach.
    eng::Rect readArea(eng::Rect content) const override;
    // The bodies' part grown by `times` the reach, for a quarter-size picture of w x h.
    eng::Rect grown(eng::Rect content, int w, int h, float times) const;

    // The four tap offsets, in texels of the source, in drawing order.
    static std::array<eng::Vec2, 4> taps(float offset);

    void onStart() override;
    void onDisable() override;
    void onRenderImage(eng::RenderTexture& source, eng::RenderTexture* destination) override;

    static void describe(eng::TypeBuilder<MetaballEffect>& t);
    // Drops the shared blur material (the next use makes a new one).
    static void resetClassWide();
};

}  // namespace game
