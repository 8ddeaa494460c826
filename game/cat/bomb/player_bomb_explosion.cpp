/*
 * Grows the explosion step by step, then hands over to a timed ending that removes it. The fading
 * flag links the two: the ending sets it, and from then on the step handler lowers the sprite's
 * alpha. PlayerBombSummon reads the same flag to allow the next bomb.
 */
#include "game/cat/bomb/player_bomb_explosion.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "game/shared/names.h"

namespace game {

void PlayerBombExplosion::onStep() {
    eng::Transform& t = transform();
    const eng::Vec3 s = t.localScale();
    if (s.x >= 3.0f) {
        // The scale stays at 3 or more on all later steps, so without this guard each of them
        // would start another ending.
        if (!ending_) {
            ending_ = true;
            startSequence(EndExplosion());
        }
    } else {
        t.setLocalScale({s.x + growthSpeed, s.y + growthSpeed, s.z + growthSpeed});
    }
    if (fading)
        if (auto* sprite = object().getComponentInChildren<eng::SpriteRenderer>()) sprite->color.a -= fadeSpeed;
}

eng::Sequence PlayerBombExplosion::EndExplosion() {
    fading = true;
    // With the circle off, the fading picture no longer breaks walls.
    if (auto* circle = object().getComponent<eng::CircleCollider2D>()) circle->setEnabled(false);
    if (auto* particles = object().getComponentInChildren<eng::ParticleEmitter>()) particles->rateOverTime = 0.0f;
    co_await eng::WaitSeconds{1.0f};
    engine().destroy(object());
}

void PlayerBombExplosion::onContactBegin(const eng::Collision& c) {
    if (c.otherName != names::kExplodingWall) return;
    if (eng::Object* wall = c.otherObject.get()) engine().destroy(*wall);
}

}  // namespace game
