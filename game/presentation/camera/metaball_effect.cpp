#include "game/presentation/camera/metaball_effect.h"

#include "engine/render/fields.h"
#include "engine/render/graphics.h"

namespace game {

void MetaballEffect::onRenderImage(eng::RenderTexture& source, eng::RenderTexture* destination) {
    if (eng::Graphics* g = graphics()) g->blit(source, destination);
}

void MetaballEffect::describe(eng::TypeBuilder<MetaballEffect>& t) {
    t.field("CutOutMaterial", &MetaballEffect::CutOutMaterial);
}

}  // namespace game
