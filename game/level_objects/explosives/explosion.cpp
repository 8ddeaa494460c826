/*
 * Grows the object on physics steps and, at full size, starts EndExplosion, which sets the flag
 * that makes onStep drain the sprite's alpha until the object is destroyed.
 */
#include "game/level_objects/explosives/explosion.h"

#include "engine/core/engine.h"
#include "engine/physics/physics2d.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void Explosion::onStep() {
    eng::Vec3 s = transform().localScale();
    if (s.x >= kFullSize) {
        // Started once: the ending is the same however many steps pass at full size.
        if (!ending_) {
            ending_ = true;
            startSequence(EndExplosion());
        }
    } else {
        // From a local scale of 1, for example, x reaches 6 after about 50 steps.
        s.x += growthSpeed;
        s.y += growthSpeed;
        s.z += growthSpeed;
        transform().setLocalScale(s);
    }
    // An alpha of 1 is used up after about 100 steps.
    if (fading)
        if (auto* sprite = object().getComponentInChildren<eng::SpriteRenderer>()) sprite->color.a -= fadeSpeed;
}

eng::Sequence Explosion::EndExplosion() {
    fading = true;
    if (auto* circle = object().getComponent<eng::CircleCollider2D>()) circle->setEnabled(false);
    // A zero rate stops new particles, while those already emitted can live on during the wait.
    if (auto* emitter = object().getComponent<eng::ParticleEmitter>()) emitter->rateOverTime = 0.0f;
    co_await eng::WaitSeconds{kLingerTime};
    engine().destroy(object());
}

void Explosion::describe(eng::TypeBuilder<Explosion>& t) { t.field("fading", &Explosion::fading); }

}  // namespace game
