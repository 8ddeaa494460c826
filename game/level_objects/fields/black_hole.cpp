/*
 * Trigger callbacks record whether a player-tagged collider is inside, and while that flag is set
 * each physics step moves the bodies found at start by writing their positions, not by applying
 * forces.
 */
#include "game/level_objects/fields/black_hole.h"

#include "engine/core/engine.h"
#include "game/shared/names.h"

namespace game {

void BlackHole::onStart() {
    for (int i = 0; i < 9; ++i) liquid[i] = engine().find(names::liquid(i));
    // The circle must be a trigger, since inRadius is set only by the trigger callbacks.
    if (auto* circle = object().getComponent<eng::CircleCollider2D>()) circle->setTrigger(true);
}

void BlackHole::onTriggerBegin(eng::Collider& other) {
    if (other.object().compareTag(tags::kPlayer)) inRadius = true;
}

void BlackHole::onTriggerEnd(eng::Collider& other) {
    if (other.object().compareTag(tags::kPlayer)) inRadius = false;
}

void BlackHole::onStep() {
    if (!inRadius) return;
    const eng::Vec3 h = transform().position();
    for (auto& body : liquid) {
        eng::Object* b = body.get();
        if (!b) continue;
        eng::Transform& t = b->transform();
        eng::Vec3 p = t.position();
        // A gap of 10 shrinks to 9, then 8.1, so the pull weakens near the centre and does not
        // overshoot.
        p.x = p.x + (h.x - p.x) * pullSpeed;
        t.setPosition(p);
        p = t.position();
        p.y = p.y + (h.y - p.y) * pullSpeed;
        t.setPosition(p);
    }
}

void BlackHole::describe(eng::TypeBuilder<BlackHole>& t) { t.field("inRadius", &BlackHole::inRadius); }

}  // namespace game
