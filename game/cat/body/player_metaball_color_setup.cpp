/*
 * Finds the colour sprite first and the camera effect second, then hands the sprite's shared
 * material to the effect. A failed lookup is reported, naming the component when only that is
 * lacking, and ends the start there. With the camera missing, the sprite has still been turned
 * white.
 */
#include "game/cat/body/player_metaball_color_setup.h"

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/presentation/camera/metaball_effect.h"
#include "game/shared/names.h"
#include "game/shared/report_missing.h"

namespace game {

void PlayerMetaballColorSetup::onStart() {
    eng::Object* lerper = engine().find(names::kColorLerper);
    eng::SpriteRenderer* sprite = lerper ? lerper->getComponent<eng::SpriteRenderer>() : nullptr;
    if (!sprite) {
        reportMissing(*this, names::kColorLerper, lerper ? "SpriteRenderer" : "");
        return;
    }
    sprite->material().setColor(eng::Color::white());

    eng::Object* camera = engine().find(names::kMetaballCamera);
    MetaballEffect* effect = camera ? camera->getComponent<MetaballEffect>() : nullptr;
    if (!effect) {
        reportMissing(*this, names::kMetaballCamera, camera ? "MetaballEffect" : "");
        return;
    }
    effect->CutOutMaterial = sprite->sharedMaterial();
}

}  // namespace game
