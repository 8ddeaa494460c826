/*
 * Handles a button that works once, in two stages: a contact only marks the press as pending, and
 * the next physics step carries it out. That step starts the movement, locks the button and
 * applies its effects at once, without waiting for the movement to end. The object to be brought
 * back is parked far away at start and returned to its remembered place by the press.
 */
#include "game/level_objects/pack/level_pack1_physical_button.h"

#include "engine/core/engine.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "game/level_objects/hazards/fire.h"
#include "game/shared/names.h"

namespace game {

void LevelPack1PhysicalButton::onStart() {
    // The button takes the hero block's colour as a hint to who can press it; if the block or
    // either sprite is absent, it keeps its own.
    if (eng::Object* hero = engine().find(names::kRealCompanion))
        if (auto* heroSprite = hero->getComponentInChildren<eng::SpriteRenderer>())
            if (auto* own = object().getComponentInChildren<eng::SpriteRenderer>()) own->color = heroSprite->color;
    if (teleport)
        if (eng::Object* o = teleportObject.get()) {
            // The place must be remembered before the move, or the press would return the object
            // to the parking position.
            teleportPosition = o->transform().position();
            o->transform().setPosition(kParkedPosition);
        }
}

void LevelPack1PhysicalButton::onContactBegin(const eng::Collision& c) {
    if (buttonPressed) return;
    // The other object may no longer exist when the contact is handled; the name stored in the
    // collision then stands in.
    const eng::Object* other = c.otherObject.get();
    const std::string& name = other ? other->name() : c.otherName;
    if (name == names::kRealCompanion) animate = true;
}

void LevelPack1PhysicalButton::onStep() {
    if (!animate || buttonPressed) return;
    startSequence(Animate());
    // Nothing here clears this flag again, so later contacts and steps return early and the
    // effects run once.
    buttonPressed = true;
    ButtonFunction();
}

void LevelPack1PhysicalButton::ButtonFunction() {
    if (destroy)
        if (eng::Object* target = destroyableObject.get()) {
            if (target->compareTag(tags::kFire)) {
                // Put out for good: the flame's own cycle would otherwise bring the harm back.
                if (auto* emitter = target->getComponent<eng::ParticleEmitter>()) emitter->stop();
                // The flame may be in the harmful part of its cycle at this moment, so its
                // collider is switched off as well.
                if (auto* box = target->getComponent<eng::BoxCollider2D>()) box->setEnabled(false);
                if (auto* fire = target->getComponent<Fire>()) fire->stopAllSequences();
            } else {
                engine().destroy(*target);
            }
        }
    if (teleport)
        if (eng::Object* o = teleportObject.get()) o->transform().setPosition(teleportPosition);
}

eng::Sequence LevelPack1PhysicalButton::Animate() {
    if (!buttonParticles.empty())
        engine().instantiate(buttonParticles, transform().position(), transform().rotation());
    eng::Vec3 step{};
    // The first flag set wins, in the order down, up, left, right. Down is on by default, so
    // another direction needs it cleared.
    if (animateDown) step.y = -animateSpeed;
    else if (animateUp) step.y = animateSpeed;
    else if (animateLeft) step.x = -animateSpeed;
    else if (animateRight) step.x = animateSpeed;
    // Ten steps of 0.1 move the button 1 unit in all, over about 10 x 0.01 = 0.1 s.
    for (int i = 0; i < kAnimateSteps; ++i) {
        transform().translate(step);
        co_await eng::WaitSeconds{kAnimateWait};
    }
}

void LevelPack1PhysicalButton::describe(eng::TypeBuilder<LevelPack1PhysicalButton>& t) {
    t.field("buttonPressed", &LevelPack1PhysicalButton::buttonPressed)
        .field("animate", &LevelPack1PhysicalButton::animate)
        .field("animateDown", &LevelPack1PhysicalButton::animateDown)
        .field("animateUp", &LevelPack1PhysicalButton::animateUp)
        .field("animateLeft", &LevelPack1PhysicalButton::animateLeft)
        .field("animateRight", &LevelPack1PhysicalButton::animateRight)
        .field("buttonParticles", &LevelPack1PhysicalButton::buttonParticles)
        .field("destroy", &LevelPack1PhysicalButton::destroy)
        .field("destroyableObject", &LevelPack1PhysicalButton::destroyableObject)
        .field("teleport", &LevelPack1PhysicalButton::teleport)
        .field("teleportObject", &LevelPack1PhysicalButton::teleportObject);
}

}  // namespace game
