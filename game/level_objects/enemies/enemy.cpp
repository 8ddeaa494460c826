/*
 * Walks an enemy, turns it and plays out its death. onContactBegin notes whether the latest
 * contact was with the cat, then turns the enemy or starts Death according to the other object's
 * tag or name. onStep does the walking and, once Death has set the flags, the fading and
 * shrinking. Death reads the noted contact to decide whether the cat is to be credited with the
 * kill.
 */
#include "game/level_objects/enemies/enemy.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/cat/controls/universal_controls.h"
#include "game/flow/achievements/trophie_manager.h"
#include "game/shared/fade_to_white.h"
#include "game/shared/names.h"

namespace game {

namespace {

// The tags a walking enemy dies on, in the order they are tested.
constexpr std::array<std::string_view, 7> kHazardTags = {
    tags::kSpike, tags::kLava, tags::kFallingBlock, tags::kZBlock,
    tags::kExplosion, tags::kFirewall, tags::kPlayerBombExplosion,
};

}  // namespace

void Enemy::onStart() {
    // Looked up once; if no manager is found, Death skips the achievement flag.
    if (eng::Object* manager = engine().find(names::kTrophieManager))
        trophieManager = manager->getComponent<TrophieManager>();
}

void Enemy::onStep() {
    if (movementAllowed) {
        if (auto* rb = object().getComponent<eng::RigidBody2D>()) rb->addForce({0.0f, -extraGravity});
        eng::Vec3 p = transform().position();
        p.x = goingLeft ? p.x - speed : p.x + speed;
        transform().setPosition(p);
    }
    if (fadeColor) {
        if (auto* sprite = object().getComponentInChildren<eng::SpriteRenderer>()) fadeToWhite(*sprite, fadeSpeed);
    }
    if (shrink) {
        eng::Vec3 s = transform().localScale();
        // Each axis stops by itself once it is no longer positive, so the last step may end
        // slightly below zero: 0.02 becomes -0.01.
        if (s.x > 0.0f) s.x -= shrinkSpeed;
        if (s.y > 0.0f) s.y -= shrinkSpeed;
        if (s.z > 0.0f) s.z -= shrinkSpeed;
        transform().setLocalScale(s);
    }
}

void Enemy::onContactBegin(const eng::Collision& c) {
    const eng::Object* other = c.otherObject.get();
    // The other object's present tag and name are preferred; the ones carried by the contact serve
    // when the object can no longer be reached.
    const std::string& tag = other ? other->tag() : c.otherTag;
    const std::string& name = other ? other->name() : c.otherName;
    lastCollisionWithPlayer = tag == tags::kPlayer;
    if (tag == tags::kEnemy) SwitchDirection();
    if (tag == tags::kWall) SwitchDirection();
    if (name == names::kButton) SwitchDirection();
    for (std::string_view hazard : kHazardTags)
        if (tag == hazard) startSequence(Death());
}

// The 0.1 s lock keeps further contacts with the same obstacle from turning the enemy straight
// back into it.
void Enemy::SwitchDirection() {
    if (!switchAllowed) return;
    if (auto* rb = object().getComponent<eng::RigidBody2D>()) rb->addImpulse({0.0f, 4.0f});
    goingLeft = !goingLeft;
    startSequence(RestartSwitch());
}

eng::Sequence Enemy::RestartSwitch() {
    switchAllowed = false;
    co_await eng::WaitSeconds{0.1f};
    switchAllowed = true;
}

void Enemy::removeChild(std::string_view name) {
    if (eng::Object* child = object().findChild(name)) engine().destroy(*child);
}

eng::Sequence Enemy::Death() {
    // This part runs before the `dying` test, so a repeated Death after a cat contact still clears
    // noEnemiesKilled and asks for the jump lock.
    if (lastCollisionWithPlayer) {
        if (TrophieManager* manager = trophieManager.get()) manager->noEnemiesKilled = false;
        // The jump lock runs on the enemy, so it ends early when the enemy goes first.
        if (eng::Object* canvas = engine().find(names::kCanvas))
            if (auto* controls = canvas->getComponent<UniversalControls>()) startSequence(controls->DisableJump());
    }
    removeChild(names::kEnemyLeftCollider);
    removeChild(names::kEnemyRightCollider);
    removeChild(names::kEnemyShadowColliders);
    // Death can be started more than once, by several hazards or another host; only the first call
    // goes on to the particles and the removal.
    if (dying) co_return;

    dying = true;
    // The cat's contact handling goes by the tag "Enemy", so the new tag takes the dying body out
    // of that case. Other enemies still turn at it, as at a wall.
    object().setTag(std::string(tags::kWall));
    movementAllowed = false;
    shrink = true;
    fadeColor = true;
    // Freezing holds the body against forces, while the cleared `movementAllowed` stops the steps
    // that onStep makes by setting the position directly.
    if (auto* rb = object().getComponent<eng::RigidBody2D>()) rb->setConstraints(eng::Constraints2D::FreezeAll);

    if (deathParticles.empty())
        eng::log::error("Enemy on \"" + object().name() + "\": no death particles template is set.");
    else
        engine().instantiate(deathParticles, transform().position(), eng::Quat{});
    // The wait leaves onStep time to show the fade and the shrinking before the object goes.
    co_await eng::WaitSeconds{0.3f};
    engine().destroy(object());
}

void Enemy::describe(eng::TypeBuilder<Enemy>& t) {
    t.field("extraGravity", &Enemy::extraGravity)
        .field("movementAllowed", &Enemy::movementAllowed)
        .field("switchAllowed", &Enemy::switchAllowed)
        .field("goingLeft", &Enemy::goingLeft)
        .field("shrink", &Enemy::shrink)
        .field("fadeColor", &Enemy::fadeColor)
        .field("dying", &Enemy::dying)
        .field("lastCollisionWithPlayer", &Enemy::lastCollisionWithPlayer)
        .field("deathParticles", &Enemy::deathParticles)
        .method("SwitchDirection", &Enemy::SwitchDirection);
}

}  // namespace game
