/*
 * Fits a particle emitter to the lava surface it hangs under, working in local coordinates so that
 * the parent's own placement carries over.
 */
#include "game/level_objects/hazards/lava_particles.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/particles.h"

namespace game {

void LavaParticles::onCreate() {
    eng::Vec3 p = transform().localPosition();
    p.x = 0.0f;
    if (!overrideYPosition) p.y = kSurfaceHeight;
    transform().setLocalPosition(p);
    eng::Vec3 s = transform().localScale();
    s.x = 1.0f;
    transform().setLocalScale(s);
    eng::Object* parent = object().parent();
    // The rate grows with the parent's width to keep the density even: an x scale of 11 gives 11 /
    // 2.2 = 5 particles per second.
    if (!parent)
        eng::log::error("LavaParticles on \"" + object().name() + "\": it has no lava surface above it.");
    else if (auto* emitter = object().getComponent<eng::ParticleEmitter>())
        emitter->rateOverTime = parent->transform().localScale().x / kWidthPerParticle;
    // Reached with or without a parent, so the set-up is tried only once.
    engine().destroy(*this);
}

void LavaParticles::describe(eng::TypeBuilder<LavaParticles>& t) {
    t.field("overrideYPosition", &LavaParticles::overrideYPosition);
}

}  // namespace game
