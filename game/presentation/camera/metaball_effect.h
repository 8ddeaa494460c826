// The image effect of the "Metaball Camera": it draws that camera's picture of the cat's bodies
// through `CutOutMaterial`, so the bodies show as one blob coloured by that material.
// Today it passes the picture through unchanged; the blur and cut-out passes join it with the
// camera set-up.
#pragma once

#include "engine/core/registry.h"
#include "engine/render/image_effect.h"
#include "engine/render/material.h"

namespace game {

class MetaballEffect final : public eng::ImageEffect {
public:
    eng::MaterialRef CutOutMaterial;

    void onRenderImage(eng::RenderTexture& source, eng::RenderTexture* destination) override;

    static void describe(eng::TypeBuilder<MetaballEffect>& t);
};

}  // namespace game
