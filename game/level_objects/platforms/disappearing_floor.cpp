/*
 * Fades a floor out after a touch and back in after a delay, using the sprite's alpha as the state
 * of the fade. Contacts set `disappearing`, a timed sequence clears it, and the physics step moves
 * alpha accordingly and switches the collider at the two ends.
 */
#include "game/level_objects/platforms/disappearing_floor.h"

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/cat/controls/universal_controls.h"
#include "game/shared/names.h"
#include "game/shared/report_missing.h"

namespace game {

void DisappearingFloor::onStart() {
    canvas = engine().find(names::kCanvas);
    if (!canvas) reportMissing(*this, names::kCanvas);
}

void DisappearingFloor::onContactBegin(const eng::Collision& c) {
    // Static scenery touching the floor neither starts a fade nor changes who touched it last.
    if (c.otherIsStatic) return;
    auto* sprite = object().getComponent<eng::SpriteRenderer>();
    // Companions never start a fade, and a floor whose alpha is already below 1 is not triggered
    // again.
    if (c.otherTag != tags::kCompanion && sprite && sprite->color.a >= 1.0f) {
        disappearing = true;
        startSequence(ReAppear());
    }
    latestCollisionIsPlayer = c.otherTag == tags::kPlayer;
}

eng::Sequence DisappearingFloor::ReAppear() {
    // The wait counts from the touch, not from the moment the floor is gone, so it includes the
    // fade-out.
    co_await eng::WaitSeconds{waitTime};
    disappearing = false;
}

void DisappearingFloor::setSolid(bool on) {
    if (auto* box = object().getComponent<eng::BoxCollider2D>()) box->setEnabled(on);
}

void DisappearingFloor::onStep() {
    auto* sprite = object().getComponent<eng::SpriteRenderer>();
    if (!sprite) return;
    float& a = sprite->color.a;
    if (disappearing) {
        if (a > 0.0f) a -= fadeSpeed;
        if (a <= 0.0f) {
            setSolid(false);
            // Repeated at each step while the floor is gone, as long as the last body to touch it
            // was the player.
            if (latestCollisionIsPlayer)
                if (eng::Object* c = canvas.get())
                    if (auto* controls = c->getComponent<UniversalControls>()) startSequence(controls->DisableJump());
        }
    } else {
        if (a < 1.0f) a += fadeSpeed;
        // The collider returns only at full alpha, so a half-faded floor on its way back carries
        // nothing.
        if (a >= 1.0f) setSolid(true);
    }
}

void DisappearingFloor::describe(eng::TypeBuilder<DisappearingFloor>& t) {
    t.field("disappearing", &DisappearingFloor::disappearing)
        .field("latestCollisionIsPlayer", &DisappearingFloor::latestCollisionIsPlayer);
}

}  // namespace game
