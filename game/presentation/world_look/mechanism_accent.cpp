#include "game/presentation/world_look/mechanism_accent.h"

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/core/object.h"
#include "game/shared/scene_names.h"

namespace game {

namespace {

// One accent a world, a quarter turn or more of hue from its tint and well away from the
// hazards' warm colours (lava, fire, the red of the spikes and of the kill zones, all between
// red and orange), and light, so a mechanism stands out from the backdrop; its sprite's own dark
// outline parts it from the ground.
constexpr eng::Color kGreen{0.55f, 1.0f, 0.35f, 1}, kViolet{0.78f, 0.55f, 1.0f, 1}, kCyan{0.35f, 0.9f, 1.0f, 1};
constexpr eng::Color kAccent[9] = {kGreen, kViolet, kViolet, kViolet, kGreen, kCyan, kCyan, kViolet, kCyan};

}  // namespace

std::optional<eng::Color> MechanismAccent::accentFor(std::string_view scene) {
    if (int w = scenes::worldOf(scene); w >= 1 && w <= 9) return kAccent[w - 1];
    auto level = scenes::levelOf(scene);
    if (!level) return std::nullopt;
    if (level->track == scenes::Track::Companion) return kCyan;
    if (level->track == scenes::Track::Reset) {
        // "LP2L3" has world 3's tint and so its accent; "LP2L9", grey and tinted apart, and
        // "LP2L10", in world 9's backdrop, take world 9's.
        if (scene.size() == 5 && scene[4] >= '1' && scene[4] <= '8') return kAccent[scene[4] - '1'];
        return kAccent[8];
    }
    return std::nullopt;
}

void MechanismAccent::onStart() {
    auto accent = accentFor(engine().activeSceneName());
    auto* sprite = object().getComponent<eng::SpriteRenderer>();
    if (!accent || !sprite) return;
    eng::Color c = *accent;
    c.a = sprite->color.a;
    sprite->color = c;
}

}  // namespace game
