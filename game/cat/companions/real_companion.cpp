/*
 * Drives a companion that is steered by forces and can jump, boost, fade out of play and die.
 * Contacts decide what it may do: they give or take away steering, are counted to permit a jump,
 * and switch the slow speed on and off. The physics step turns these flags into forces,
 * constraints and an eased speed. Timed effects run as sequences beside it and look up their
 * components again after a wait, since these may have gone. Checkpoints move the place where a
 * death puts it back and ask the timer for extra time.
 */
#include "game/cat/companions/real_companion.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particles.h"
#include "engine/render/post/post_effects.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "game/cat/companions/real_companion_timer.h"
#include "game/flow/progress/loading_image.h"
#include "game/shared/names.h"
#include "game/shared/scene_names.h"

namespace game {

namespace {

constexpr float kRestingBloom = 0.27f;
constexpr float kFlashBloom = 0.5f;

eng::BoxCollider2D* boxOf(eng::Object& o) { return o.getComponent<eng::BoxCollider2D>(); }

// Holds the countdown for the life of a penalty and lets it run again when the penalty ends,
// however it ends.
class CountdownHold {
public:
    explicit CountdownHold(RealCompanionTimer* timer) : timer_(timer) {
        if (timer) timer->timerActive = false;
    }
    ~CountdownHold() {
        if (RealCompanionTimer* timer = timer_.get()) timer->timerActive = true;
    }
    // A copy would restart the countdown when it was destroyed, while the penalty was still
    // running.
    CountdownHold(const CountdownHold&) = delete;
    CountdownHold& operator=(const CountdownHold&) = delete;

private:
    eng::Ref<RealCompanionTimer> timer_;
};

}  // namespace

void RealCompanion::onStart() {
    eng::Engine& e = engine();
    // In Companion levels 11 to 20 zeta starts at 10. The step handler reacts only to 0 and 1, so
    // neither fade starts until zeta is changed.
    if (auto level = scenes::levelOf(e.activeSceneName());
        level && level->track == scenes::Track::Companion && level->number >= 11 && level->number <= 20)
        zeta = 10;
    t = &object();
    r = object().getComponent<eng::RigidBody2D>();
    s = object().getComponent<eng::SpriteRenderer>();
    // Both points start equal, and Die takes that to mean that no checkpoint has been reached.
    startPoint = spawnPoint = transform().position();
    if (eng::Object* camera = e.find(names::kMainCameraLP1)) bloomScript = camera->getComponent<eng::Bloom>();
    if (eng::Bloom* bloom = bloomScript.get()) bloom->intensity = kRestingBloom;
    collisionAmount = 0;
    if (eng::Object* timer = e.find(names::kRealCompanionTimer)) timerScript = timer->getComponent<RealCompanionTimer>();
}

void RealCompanion::onStep() {
    // Jump and Die set the count to 0 while contacts may still be open, and the ends of those
    // contacts then take it below 0. Without this reset, a count of -1 would swallow the next
    // landing and refuse a jump.
    if (collisionAmount < 0) collisionAmount = 0;

    if (eng::RigidBody2D* body = r.get()) {
        if (movementAllowed) {
            if (goLeft) body->addForce({-speed, 0.0f});
            if (goRight) body->addForce({speed, 0.0f});
            body->setConstraints(eng::Constraints2D::None);
        } else {
            // Without steering the body keeps its x position but can still rise and fall.
            body->setConstraints(eng::Constraints2D::FreezePositionX);
        }
    }

    easeSpeed();

    if (zeta == 0)
        startSequence(ZetaUp());
    else if (zeta == 1)
        startSequence(ZetaDown());
}

// Easing covers only a share of the gap each time, so near the target the speed jumps to it
// exactly, which ends the work. Slowing eases from 25 upwards and jumps below that; recovering
// eases up to 95 and jumps above it. These limits are fixed here, so check them when
// slowedDownSpeed or defaultSpeed changes.
void RealCompanion::easeSpeed() {
    auto lerp = [](float a, float b, float k) { return a + (b - a) * k; };
    if (slowDown && speed != slowedDownSpeed) {
        if (speed >= 25.0f || speed <= slowedDownSpeed)
            speed = std::nearbyint(lerp(speed, slowedDownSpeed, speedLerpSpeed));  // halves to the even one
        else
            speed = slowedDownSpeed;
    } else if (!slowDown && speed != defaultSpeed) {
        if (speed > 95.0f)
            speed = defaultSpeed;
        else
            speed = lerp(speed, defaultSpeed, speedLerpSpeed);
    }
}

void RealCompanion::onContactBegin(const eng::Collision& c) {
    ++collisionAmount;
    // These two kinds of object permit a jump but give no steering; touching anything else gives
    // it back.
    if (c.otherName == names::kJumpableWall || c.otherName == names::kIgnoreJump)
        collisionWithJumpWall = true;
    else
        movementAllowed = true;
    if (c.otherTag == tags::kSlowDown) slowDown = true;
    // Comes last so that the resets in Die win over the count and the slow flag set just above.
    if (c.otherTag == tags::kLP1Enemy) Die();
}

void RealCompanion::onContactEnd(const eng::Collision& c) {
    --collisionAmount;
    if (c.otherName == names::kJumpableWall) {
        // Leaving the wall holds x again until steering is given back, for example by an ordinary
        // contact.
        movementAllowed = false;
        collisionWithJumpWall = false;
    }
    if (c.otherTag == tags::kSlowDown) slowDown = false;
}

void RealCompanion::onTriggerBegin(eng::Collider& other) {
    const eng::Object& o = other.object();
    if (o.compareTag(tags::kFire)) Die();
    if (o.name() == names::kRealCompanionCheckpoint) {
        const eng::Vec3 p = o.transform().position();
        // Compares squared distance, so places less than 0.00001 apart count as the same. Touching
        // the current checkpoint again therefore gives no more time.
        if ((p - spawnPoint).sqrLength() >= 1e-10f) {
            spawnPoint = p;
            ExtraTime();
        }
    }
}

// Falls from 0.5 by 0.02 every 0.01 s, so a flash takes about 12 steps, or 0.12 s. The last step
// overshoots to 0.26, and the final line puts it back to exactly 0.27.
eng::Sequence RealCompanion::Flash() {
    if (eng::Bloom* bloom = bloomScript.get()) bloom->intensity = kFlashBloom;
    while (eng::Bloom* bloom = bloomScript.get()) {
        if (!(bloom->intensity > kRestingBloom)) break;
        bloom->intensity -= 0.02f;
        co_await eng::WaitSeconds{0.01f};
    }
    if (eng::Bloom* bloom = bloomScript.get()) bloom->intensity = kRestingBloom;
}

// Needs an open contact or the jump wall flag. Clearing the count refuses a second jump in the air
// unless that flag is set, and dropping movementAllowed makes the next physics step hold x, so the
// jump goes straight up.
eng::Sequence RealCompanion::Jump() {
    if (collisionAmount <= 0 && !collisionWithJumpWall) co_return;
    movementAllowed = false;
    collisionAmount = 0;
    if (eng::RigidBody2D* body = r.get()) body->addImpulse({0.0f, static_cast<float>(jumpPower)});
    co_await Flash();
}

// Works without any contact. Left wins when both directions are held, and with neither there is no
// impulse and no flash.
eng::Sequence RealCompanion::Boost() {
    eng::RigidBody2D* body = r.get();
    if (goLeft) {
        if (body) body->addImpulse({-static_cast<float>(boostPower), 0.0f});
    } else if (goRight) {
        if (body) body->addImpulse({static_cast<float>(boostPower), 0.0f});
    } else {
        co_return;
    }
    co_await Flash();
}

// The step handler starts this again on each step while zeta is 1. Only a run that finds
// movementAllowed set switches the body, collider and particles off; the others just fade. The
// fade ends at an alpha of 0.4, or as soon as ZetaUp sets movementAllowed again.
eng::Sequence RealCompanion::ZetaDown() {
    if (movementAllowed) {
        movementAllowed = false;
        if (eng::RigidBody2D* body = r.get()) {
            body->setBodyType(eng::BodyType::Kinematic);
            body->setSimulated(false);
        }
        if (eng::BoxCollider2D* box = boxOf(object())) box->setEnabled(false);
        if (auto* particles = object().getComponentInChildren<eng::ParticleEmitter>()) particles->pause();
    }
    while (true) {
        eng::SpriteRenderer* sprite = s.get();
        if (!sprite || sprite->color.a <= 0.4f || movementAllowed) co_return;
        sprite->color.a -= 0.04f;
        co_await eng::WaitSeconds{0.01f};
    }
}

// Reverses ZetaDown. Setting movementAllowed first makes any fade-out still running stop at its
// next check, so the two do not pull the alpha in opposite directions. One run alone takes about
// 15 steps from 0.4 to 1.
eng::Sequence RealCompanion::ZetaUp() {
    movementAllowed = true;
    if (eng::RigidBody2D* body = r.get()) {
        body->setBodyType(eng::BodyType::Dynamic);
        body->setSimulated(true);
    }
    if (eng::BoxCollider2D* box = boxOf(object())) box->setEnabled(true);
    if (auto* particles = object().getComponentInChildren<eng::ParticleEmitter>()) particles->play();
    while (true) {
        eng::SpriteRenderer* sprite = s.get();
        if (!sprite || !(sprite->color.a < 1.0f)) co_return;
        sprite->color.a += 0.04f;
        co_await eng::WaitSeconds{0.01f};
    }
}

void RealCompanion::ExtraTime() {
    if (RealCompanionTimer* timer = timerScript.get()) startSequence(timer->AddCheckpointTime());
}

eng::Sequence RealCompanion::DecreaseTime(int seconds) {
    RealCompanionTimer* timer = timerScript.get();
    if (!timer) co_return;
    // Lives in the sequence's own frame, so it holds across the waits and lets go on each way out.
    // It is made after the null check, so there is a timer to hold.
    CountdownHold hold(timer);
    // Takes one unit every 0.1 s: a penalty of 5 is paid in half a second. For 0 or less nothing
    // is taken.
    for (int i = 0; i < seconds; ++i) {
        timer = timerScript.get();
        if (!timer) co_return;
        timer->time -= 1;
        timer->UpdateTime();
        co_await eng::WaitSeconds{0.1f};
    }
}

eng::Sequence RealCompanion::Teleport() {
    eng::Transform& tr = transform();
    const eng::Vec3 p = tr.position();
    tr.setPosition({p.x, p.y + 4.0f, p.z});
    if (eng::RigidBody2D* body = r.get()) body->setConstraints(eng::Constraints2D::FreezeAll);
    co_await eng::WaitSeconds{0.1f};
    if (eng::RigidBody2D* body = r.get()) body->setConstraints(eng::Constraints2D::None);
}

// Covers the screen with the loading image and sets it to fade, then puts the companion back at
// the last checkpoint with no velocity, normal speed and no counted contacts.
void RealCompanion::Die() {
    eng::Engine& e = engine();
    if (eng::Object* cover = e.find(names::kLoadingImage)) {
        cover->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        if (auto* li = cover->getComponent<LoadingImage>()) li->fadeAway = true;
        if (auto* img = cover->getComponent<eng::ui::Image>()) img->color.a = 1.0f;
    }
    if (eng::RigidBody2D* body = r.get()) {
        body->setVelocity({0.0f, 0.0f});
        body->setConstraints(eng::Constraints2D::None);
    }
    transform().setPosition(spawnPoint);
    slowDown = false;
    speed = defaultSpeed;
    if (eng::BoxCollider2D* box = boxOf(object())) box->setEnabled(true);
    collisionAmount = 0;
    // Still at the start point means no checkpoint was reached, so the whole level is loaded
    // again; otherwise play goes on from the checkpoint with the level as it is.
    if ((spawnPoint - startPoint).sqrLength() < 1e-10f) e.loadScene(e.activeSceneName());
}

void RealCompanion::describe(eng::TypeBuilder<RealCompanion>& t) {
    t.field("movementAllowed", &RealCompanion::movementAllowed)
        .field("goLeft", &RealCompanion::goLeft)
        .field("goRight", &RealCompanion::goRight)
        .field("slowDown", &RealCompanion::slowDown)
        .field("collisionWithJumpWall", &RealCompanion::collisionWithJumpWall)
        .field("speed", &RealCompanion::speed)
        .field("collisionAmount", &RealCompanion::collisionAmount)
        .field("zeta", &RealCompanion::zeta)
        .method("Die", &RealCompanion::Die)
        .method("ExtraTime", &RealCompanion::ExtraTime);
}

}  // namespace game
