#include "game/cat/body/player_metaball_color_setup.h"

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/shared/names.h"
#include "game/shared/report_missing.h"
#include "game/presentation/camera/metaball_effect.h"

namespace game {

void PlayerMetaballColorSetup::onStart() {
    eng::Object& lerper = eng::require(engine(), names::kColorLerper);
    auto* sprite = lerper.getComponent<eng::SpriteRenderer>();
    if (!sprite) throw std::runtime_error("\"Color Lerper\" has no sprite");
    sprite->material().setColor(eng::Color::white());

    eng::Object& camera = eng::require(engine(), names::kMetaballCamera);
    auto* effect = camera.getComponent<MetaballEffect>();
    if (!effect) throw std::runtime_error("\"Metaball Camera\" has no MetaballEffect");
    effect->CutOutMaterial = sprite->sharedMaterial();
}

}  // namespace game
