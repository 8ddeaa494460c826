/*
 * Trigger callbacks note whether the cat's lead body is inside, and while it is, each physics step
 * applies force to the magnet's own rigid body according to where the lead body lies.
 */
#include "game/level_objects/fields/magnet.h"

#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/render/particles.h"
#include "game/shared/names.h"

namespace game {

void Magnet::onStart() {
    player = engine().find(names::kLeadBody);
    auto* platform = engine().module<eng::Platform>();
    // Without a platform module the setting counts as 0, which removes the particle emitter.
    const int useMagnets = platform ? platform->settings().getInt(keys::kUseMagnets) : 0;
    if (useMagnets == 0)
        if (auto* particles = object().getComponent<eng::ParticleEmitter>()) engine().destroy(*particles);
}

void Magnet::onTriggerStay(eng::Collider& other) {
    // The match is by object name, so overlaps with differently named objects change nothing.
    if (other.object().name() == names::kLeadBody) moveAllowed = true;
}

void Magnet::onTriggerEnd(eng::Collider& other) {
    if (other.object().name() == names::kLeadBody) moveAllowed = false;
}

void Magnet::onStep() {
    if (!moveAllowed) return;
    eng::Object* lead = player.get();
    auto* rb = object().getComponent<eng::RigidBody2D>();
    if (!lead || !rb) return;
    const eng::Vec3 p = lead->transform().position();
    const eng::Vec3 m = transform().position();
    // Only the side matters, not the distance; equal coordinates take the positive branch, on both
    // axes.
    rb->addForce({p.x >= m.x ? force : -force, 0.0f});
    rb->addForce({0.0f, p.y >= m.y ? force : -force});
}

void Magnet::describe(eng::TypeBuilder<Magnet>& t) { t.field("moveAllowed", &Magnet::moveAllowed); }

}  // namespace game
