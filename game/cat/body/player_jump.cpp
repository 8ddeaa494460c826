/*
 * Lifts the cat by pushing its nine bodies together: a small impulse on every physics step while
 * it climbs, and one larger impulse for a jump. onStart has to fill lRB first; a body that was not
 * found stays null and is passed over. Climbing needs both climbing and climbAllowed, which other
 * code sets.
 */
#include "game/cat/body/player_jump.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "game/shared/names.h"
#include "game/shared/report_missing.h"
#include "game/cat/controls/universal_controls.h"

namespace game {

void PlayerJump::onStart() {
    for (int i = 0; i < 9; ++i) {
        eng::Object* body = engine().find(names::liquid(i));
        if (!body) reportMissing(*this, names::liquid(i));
        lRB[i] = body ? body->getComponent<eng::RigidBody2D>() : nullptr;
    }
}

void PlayerJump::onStep() {
    if (!climbAllowed || !climbing) return;
    for (auto& body : lRB)
        if (eng::RigidBody2D* b = body.get()) b->addImpulse({0.0f, climbForce});
}

void PlayerJump::Jump() {
    // Started before the cool-down test, so a refused jump starts the lock sequence too.
    if (eng::Object* canvas = engine().find(names::kCanvas))
        if (auto* controls = canvas->getComponent<UniversalControls>()) startSequence(controls->DisableJump());

    const float now = time().time();
    // After a jump at 2.00 a call at 2.05 is refused and one at 2.10 goes through. The time
    // belongs to this component, so another body's Jump is not held back by it and pushes all nine
    // bodies again. As the stored time starts at 0, a jump in the first 0.08 s is refused.
    if (!(now > lastSecThatJumped + kJumpCooldown)) return;
    lastSecThatJumped = now;

    if (object().name() == names::kLeadBody)
        if (auto* audio = object().getComponent<eng::AudioSource>()) {
            audio->setPitch(engine().random().rangeFloat(1.0f, 1.2f));
            audio->play();
        }
    for (auto& body : lRB)
        if (eng::RigidBody2D* b = body.get()) b->addImpulse({0.0f, jumpForce});
}

namespace {
const float kDeclaredJumpForce = PlayerJump::jumpForce;  // as declared: read before any code runs
const float kDeclaredClimbForce = PlayerJump::climbForce;
}  // namespace

void PlayerJump::resetClassWide() {
    jumpForce = kDeclaredJumpForce;
    climbForce = kDeclaredClimbForce;
}

void PlayerJump::describe(eng::TypeBuilder<PlayerJump>& t) {
    t.field("climbing", &PlayerJump::climbing)
        .field("climbAllowed", &PlayerJump::climbAllowed)
        .method("Jump", &PlayerJump::Jump);
}

}  // namespace game
