#include "game/level_objects/pack/lp1_enemy.h"

#include "engine/core/engine.h"
#include "game/cat/companions/real_companion.h"
#include "game/shared/names.h"

namespace game {

namespace {

// The scene load whose enemies last set the shared speed.
const eng::Engine* speedEngine = nullptr;
unsigned long long speedLoad = 0;

}  // namespace

void LP1Enemy::onCreate() {
    // A fast enemy of an earlier level must not speed up this one's.
    const unsigned long long load = engine().sceneLoadCount();
    if (speedEngine != &engine() || speedLoad != load) {
        speedEngine = &engine();
        speedLoad = load;
        speed = kNormalSpeed;
    }
}

void LP1Enemy::onStart() {
    object().setName(std::string(names::kLP1Enemy));
    if (superMode) {
        speed = kSuperSpeed;
        eng::Vec3 s = transform().localScale();
        transform().setLocalScale({kSuperScaleX, kSuperScaleY, s.z});
    }
}

void LP1Enemy::onStep() {
    if (!movementAllowed) return;
    eng::Vec3 p = transform().position();
    p.x = goingLeft ? p.x - speed : p.x + speed;
    transform().setPosition(p);
}

void LP1Enemy::onContactBegin(const eng::Collision& c) {
    eng::Object* other = c.otherObject.get();
    const std::string& name = other ? other->name() : c.otherName;
    const std::string& tag = other ? other->tag() : c.otherTag;
    if (name == names::kLP1Enemy) {
        SwitchDirection();
        const float otherX = other ? other->transform().position().x : 0.0f;
        const float push = otherX <= transform().position().x ? kPushApart : -kPushApart;
        if (auto* rb = object().getComponent<eng::RigidBody2D>()) rb->addImpulse({push, 0.0f});
    }
    if (tag == tags::kCompanion) penalise();
}

// The hero block's countdown loses time, one second every 0.1 s. The penalty runs on this enemy,
// so it stops when the enemy goes, and the countdown then runs again. Without a hero block, or
// with one that has no countdown, nothing happens.
void LP1Enemy::penalise() {
    eng::Object* hero = engine().find(names::kRealCompanion);
    RealCompanion* h = hero ? hero->getComponent<RealCompanion>() : nullptr;
    if (h) startSequence(h->DecreaseTime(superMode ? kSuperPenalty : kPenalty));
}

void LP1Enemy::wallContact(eng::Collider& other) {
    const eng::Object& o = other.object();
    if (!o.compareTag(tags::kWall)) return;
    const std::string& name = o.name();
    if (name == names::kJumpableWall || name == names::kBouncyStuff || name == names::kBouncyStuffMini) return;
    SwitchDirection();
}

void LP1Enemy::onTriggerBegin(eng::Collider& other) {
    wallContact(other);
    if (other.object().name() == names::kVoidParticleBottomLP1) engine().destroy(object());
}

void LP1Enemy::onTriggerStay(eng::Collider& other) { wallContact(other); }

void LP1Enemy::SwitchDirection() {
    if (!switchAllowed) return;
    if (auto* rb = object().getComponent<eng::RigidBody2D>()) rb->addImpulse({0.0f, kHop});
    goingLeft = !goingLeft;
    startSequence(RestartSwitch());
}

eng::Sequence LP1Enemy::RestartSwitch() {
    switchAllowed = false;
    co_await eng::WaitSeconds{0.1f};
    switchAllowed = true;
}

void LP1Enemy::describe(eng::TypeBuilder<LP1Enemy>& t) {
    t.field("superMode", &LP1Enemy::superMode)
        .field("movementAllowed", &LP1Enemy::movementAllowed)
        .field("switchAllowed", &LP1Enemy::switchAllowed)
        .field("goingLeft", &LP1Enemy::goingLeft)
        .method("SwitchDirection", &LP1Enemy::SwitchDirection);
}

}  // namespace game
