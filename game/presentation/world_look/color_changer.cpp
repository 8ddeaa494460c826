/*
 * Works out a pair of colours from the active scene's name and applies them once at the start. The
 * choice is a static function of the name alone, separate from the components it is applied to. A
 * scene without a programmed colour logs an error and keeps the designed look.
 */
#include "game/presentation/world_look/color_changer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "game/shared/scene_names.h"

namespace game {

namespace {

// Indexed by world number minus one, so the order must stay that of the worlds.
constexpr eng::Color kWorld[9] = {ColorChanger::dynamicColor1, ColorChanger::dynamicColor2, ColorChanger::dynamicColor3,
                                  ColorChanger::dynamicColor4, ColorChanger::dynamicColor5, ColorChanger::dynamicColor6,
                                  ColorChanger::dynamicColor7, ColorChanger::dynamicColor8, ColorChanger::dynamicColor9};

}  // namespace

std::optional<ColorChanger::Tint> ColorChanger::tintFor(std::string_view scene) {
    if (int w = scenes::worldOf(scene); w >= 1 && w <= 9) return Tint{kWorld[w - 1], kWorld[w - 1]};
    auto level = scenes::levelOf(scene);
    if (!level) return std::nullopt;
    if (level->track == scenes::Track::Companion) return Tint{dynamicColorLP1, dynamicColorLP1};
    if (level->track == scenes::Track::Reset) {
        // The reset pack's levels take the colour of the world of the same number: "LP2L3" world 3.
        if (scene == "LP2L9") return Tint{dynamicColorBleh, dynamicColorBlehParticle};
        // "LP2L3" has '3' at index 4, which gives kWorld[2], the colour of world 3. Longer names
        // such as "LP2L10" fail the size test and get no tint.
        if (scene.size() == 5 && scene[4] >= '1' && scene[4] <= '8') {
            eng::Color c = kWorld[scene[4] - '1'];
            return Tint{c, c};
        }
    }
    return std::nullopt;
}

void ColorChanger::onStart() {
    std::string_view scene = engine().activeSceneName();
    if (scene == "LP2L9") eng::log::info("WÖWÖWÖWÖW");
    auto tint = tintFor(scene);
    if (!tint) {
        eng::log::error("Colors not programmed! Using default colors.");
        return;
    }
    // Either component may be absent; the other is still tinted.
    if (auto* sprite = object().getComponent<eng::SpriteRenderer>()) sprite->color = tint->sprite;
    if (auto* particles = object().getComponent<eng::ParticleEmitter>()) particles->startColor = tint->particles;
}

void ColorChanger::describe(eng::TypeBuilder<ColorChanger>&) {}

}  // namespace game
