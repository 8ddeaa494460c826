/*
 * Moves the companion between two states, riding in the cat and being outside it. The transform's
 * parent is the record of the state: popping out clears it, and a touch by the cat sets it to the
 * lead body. The physics step does everything else from that state and the steering flags,
 * including the shrinking and growing, the sound and the countdown. Collider, constraints and
 * animation flags change together with the parent and must stay in step with it.
 */
#include "game/cat/companions/companion.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/post/post_effects.h"
#include "engine/ui/graphic.h"
#include "game/shared/names.h"
#include "game/shared/report_missing.h"

namespace game {

namespace {

// A whole number as the countdown shows it: no decimals, and never "-0".
std::string wholeNumberText(float whole) { return std::to_string(static_cast<long long>(whole)); }

eng::BoxCollider2D* boxOf(eng::Object& o) { return o.getComponent<eng::BoxCollider2D>(); }

eng::Vec3 toward(eng::Vec3 from, eng::Vec3 to, float k) {
    return {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, from.z + (to.z - from.z) * k};
}

}  // namespace

bool Companion::inside() const { return transform().parent() != nullptr; }

void Companion::onStart() {
    eng::Engine& e = engine();
    t = &object();
    r = object().getComponent<eng::RigidBody2D>();
    a = object().getComponent<eng::AudioSource>();
    liquid0 = e.find(names::kLeadBody);
    // Only the lead body is reported when missing: without it the companion pops out where it is
    // and cannot be taken in again. The camera is optional.
    if (!liquid0) reportMissing(*this, names::kLeadBody);
    mainCamera = e.find(names::kMainCamera);
}

// Popping out comes before the collider and sound checks, so the countdown and the sound begin in
// the same step as the pop-out. It happens once per release, because it clears the parent that its
// condition asks for.
void Companion::onStep() {
    eng::Engine& e = engine();
    eng::RigidBody2D* body = r.get();

    // 1. Steering.
    if (movementAllowed && body) {
        if (goLeft)
            body->addForce({-speed, 0.0f});
        else if (goRight)
            body->addForce({speed, 0.0f});
    }

    // 2. Popping out of the cat.
    if (movementAllowed && inside()) popOut();

    // 3. The grey picture while the companion is steered.
    if (eng::Object* camera = mainCamera.get())
        if (auto* grey = camera->getComponent<eng::Grayscale>()) grey->setEnabled(movementAllowed);

    // 4. Shrinking into the cat, or growing back.
    eng::Transform& tr = transform();
    // Each step covers a tenth of the remaining way, so the scale runs 1, 0.9, 0.81 and so on,
    // slowing as it nears 0. The position is local to the lead body, so easing x and y to 0 leads
    // to the cat's middle; z is kept.
    if (animateIn && tr.localScale().x > 0.0f) {
        const eng::Vec3 p = tr.localPosition();
        tr.setLocalPosition({p.x + (0.0f - p.x) * lerpSpeed, p.y + (0.0f - p.y) * lerpSpeed, p.z});
        tr.setLocalScale(toward(tr.localScale(), {0.0f, 0.0f, 0.0f}, scaleSpeed));
    } else if (animateOut && tr.localScale().x < 1.0f) {
        tr.setLocalScale(toward(tr.localScale(), {1.0f, 1.0f, 1.0f}, scaleSpeed));
    }

    // 5. The countdown runs while the companion is outside (its collider is on), except in the
    // level where the cat first meets it.
    const eng::BoxCollider2D* box = boxOf(object());
    // The test is on the collider, not on the parent, so a companion without a box collider never
    // counts down.
    if (e.activeSceneName() != "W4L1" && box && box->enabled()) countDown();

    // 6. Its sound is heard while it is outside the cat.
    if (eng::AudioSource* source = a.get()) {
        if (!inside()) {
            if (!source->isPlaying()) source->play();
        } else if (source->isPlaying()) {
            source->stop();
        }
    }

    // 7. Used up: the level starts again.
    if (timeLeft < 0.0f) e.loadScene(e.activeSceneName());
}

// Undoes what being taken in did. The freeze is lifted before the upward impulse, which a frozen
// body could not follow, and the collider comes on only after the move to one unit above the lead
// body.
void Companion::popOut() {
    eng::Transform& tr = transform();
    tr.setParent(nullptr, true);
    animateIn = false;
    animateOut = true;
    eng::RigidBody2D* body = r.get();
    if (body) body->setConstraints(eng::Constraints2D::None);
    if (eng::Object* lead = liquid0.get()) {
        const eng::Vec3 p = lead->transform().position();
        tr.setPosition({p.x, p.y + 1.0f, p.z});
    }
    if (body) body->addImpulse({0.0f, 1.0f});
    if (eng::BoxCollider2D* box = boxOf(object())) box->setEnabled(true);
}

// Runs once per physics step, so 100 lasts about 3334 steps before it falls below 0. The display
// rounds to the nearest number and so shows 0 from 0.5 downwards, a little before the level
// restarts.
void Companion::countDown() {
    timeLeft -= 0.03f;
    timeLeftFloored = std::nearbyint(timeLeft);  // halves go to the even neighbour
    timeLeftText = wholeNumberText(timeLeftFloored);
    if (eng::Object* shown = engine().find(names::kCompanionTime))
        if (auto* text = shown->getComponent<eng::ui::Text>()) text->text = timeLeftText;
}

void Companion::onContactBegin(const eng::Collision& c) {
    // While it is being steered, touching the cat does not take the companion in. The lead body is
    // checked before anything changes, so a missing one leaves the companion fully outside.
    if (movementAllowed || c.otherTag != tags::kPlayer || inside()) return;
    eng::Object* lead = liquid0.get();
    if (!lead) return;
    eng::Transform& tr = transform();
    tr.setParent(&lead->transform(), true);
    const eng::Vec3 p = tr.localPosition();
    tr.setLocalPosition({p.x, p.y - 1.0f, p.z});
    animateIn = true;
    animateOut = false;
    if (eng::RigidBody2D* body = r.get()) body->setConstraints(eng::Constraints2D::FreezeAll);
    // Switching the collider off also stops the countdown.
    if (eng::BoxCollider2D* box = boxOf(object())) box->setEnabled(false);
}

// The object references are left out because onStart looks them up.
void Companion::describe(eng::TypeBuilder<Companion>& t) {
    t.field("timeLeft", &Companion::timeLeft)
        .field("timeLeftFloored", &Companion::timeLeftFloored)
        .field("timeLeftText", &Companion::timeLeftText)
        .field("movementAllowed", &Companion::movementAllowed)
        .field("goLeft", &Companion::goLeft)
        .field("goRight", &Companion::goRight)
        .field("animateIn", &Companion::animateIn)
        .field("animateOut", &Companion::animateOut);
}

}  // namespace game
