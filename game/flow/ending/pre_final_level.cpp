/*
 * Answers a touch in three independent steps: input is ended and locked, the cat's bodies lose
 * their velocity, and the own body is pushed. A missing piece is logged and the remaining steps
 * still run. Nothing here gives control back.
 */
#include "game/flow/ending/pre_final_level.h"

#include "engine/core/log.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody2d.h"
#include "game/cat/controls/universal_controls.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"

namespace game {

void PreFinalLevel::onContactBegin(const eng::Collision& c) {
    eng::Object* other = c.otherObject.get();
    if (other && other->tag() == tags::kPlayer) PreFinalLevelShit();
}

void PreFinalLevel::PreFinalLevelShit() {
    eng::Engine& e = engine();
    if (auto* controls = game::findComponent<UniversalControls>(e, names::kCanvas)) {
        controls->ForceInputEnd();
        controls->controlAllowed = false;
        controls->ForceInputEnd();
    } else {
        reportMissing(*this, names::kCanvas);
    }
    // Each body is looked up by its own name, index 0 to 8, so one that is missing does not keep
    // the others moving.
    for (int i = 0; i < 9; ++i) {
        const std::string name = names::liquid(i);
        if (auto* body = game::findComponent<eng::RigidBody2D>(e, name))
            body->setVelocity({0, 0});
        else
            reportMissing(*this, name);
    }
    // An impulse adds to the velocity the body already has, so repeated touches can build up
    // speed.
    if (auto* own = object().getComponent<eng::RigidBody2D>())
        own->addImpulse({5, 3});
    else
        eng::log::error("PreFinalLevel on \"" + object().name() + "\" has no rigid body to knock away.");
}

}  // namespace game
