/*
 * Sets a sprite's colour from the second character of the scene name, then its opacity from
 * whether a main floor exists, and finally destroys this behaviour. The nine colours are described
 * to the registry as fields.
 */
#include "game/presentation/world_look/fog_script.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/shared/names.h"

namespace game {

void FogScript::onStart() {
    eng::Engine& e = engine();
    const std::string& scene = e.activeSceneName();
    if (auto* sprite = object().getComponent<eng::SpriteRenderer>()) {
        const eng::Color* byWorld[9] = {&world1Color, &world2Color, &world3Color, &world4Color, &world5Color,
                                        &world6Color, &world7Color, &world8Color, &world9Color};
        // A name shorter than two characters has no world digit.
        if (scene.size() >= 2 && scene[1] >= '1' && scene[1] <= '9') sprite->color = *byWorld[scene[1] - '1'];
        // Must follow the tint, which overwrites the alpha as well; it applies even when no world
        // colour was chosen.
        sprite->color.a = e.find(names::kMainFloor) ? 0.15f : 0.2155f;
    }
    e.destroy(*this);
}

void FogScript::describe(eng::TypeBuilder<FogScript>& t) {
    t.field("world1Color", &FogScript::world1Color)
        .field("world2Color", &FogScript::world2Color)
        .field("world3Color", &FogScript::world3Color)
        .field("world4Color", &FogScript::world4Color)
        .field("world5Color", &FogScript::world5Color)
        .field("world6Color", &FogScript::world6Color)
        .field("world7Color", &FogScript::world7Color)
        .field("world8Color", &FogScript::world8Color)
        .field("world9Color", &FogScript::world9Color);
}

}  // namespace game
