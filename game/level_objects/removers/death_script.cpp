/*
 * Turns the object into a trigger and runs a timed death for loose bodies that enter it.
 * onTriggerBegin filters the arrivals and starts ItemDeath, which slows the item, fades and
 * shrinks it round by round, and destroys it at the end. LowerAudioVolume runs beside it for items
 * with sound. Both hold the item by Ref and look it up again after every wait, since it may be
 * destroyed in between.
 */
#include "game/level_objects/removers/death_script.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/level_objects/explosives/bomb.h"
#include "game/shared/names.h"

namespace game {

void DeathScript::onStart() {
    if (object().name() == names::kLP1Enemy) return;
    if (auto* box = object().getComponent<eng::BoxCollider2D>()) box->setTrigger(true);
}

void DeathScript::onTriggerBegin(eng::Collider& other) {
    eng::Object& item = other.object();
    if (!item.isStatic() && item.getComponent<eng::RigidBody2D>() && !item.compareTag(tags::kCompanion) &&
        !item.compareTag(tags::kEnemy))
        startSequence(ItemDeath(item.ref()));
    // Enemies were excluded above, so an item gets either the slow death or this instant removal.
    if (object().name() == names::kVoidParticlesBottomLP1 && item.compareTag(tags::kEnemy)) engine().destroy(item);
}

eng::Sequence DeathScript::ItemDeath(eng::Ref<eng::Object> item) {
    if (destroyAudio.empty())
        eng::log::error("DeathScript on \"" + object().name() + "\": no destroy sound template is set.");
    else
        engine().instantiate(destroyAudio);

    // The item's own sprite wins; a child's is the fallback.
    eng::Ref<eng::SpriteRenderer> sprite = item->getComponent<eng::SpriteRenderer>();
    if (!sprite) sprite = item->getComponentInChildren<eng::SpriteRenderer>();
    if (auto* rb = item->getComponent<eng::RigidBody2D>()) {
        rb->setGravityScale(0.0f);
        // Sideways speed is kept and the fall becomes a steady 0.3 downward, which lasts because
        // gravity is off.
        rb->setVelocity({rb->velocity().x, -kSinkSpeed});
    }
    if (item->getComponent<eng::AudioSource>()) startSequence(LowerAudioVolume(item));
    // A bomb that falls in never goes off.
    if (auto* bomb = item->getComponent<Bomb>()) engine().destroy(*bomb);

    // Fifty rounds of 0.02 take away a full alpha of 1 in about half a second.
    for (int round = 0; round < kRounds; ++round) {
        eng::Object* it = item.get();
        if (!it) co_return;
        eng::SpriteRenderer* s = sprite.get();
        // Without a sprite there is nothing to fade, so the item goes at once.
        if (!s) {
            engine().destroy(*it);
            co_return;
        }
        s->color.a -= kFadePerRound;
        if (auto* box = it->getComponent<eng::BoxCollider2D>()) {
            eng::Vec2 size = box->size();
            size.x -= kShrinkPerRound;
            size.y -= kShrinkPerRound;
            box->setSize(size);
        }
        if (auto* circle = it->getComponent<eng::CircleCollider2D>()) circle->setRadius(circle->radius() - kShrinkPerRound);
        co_await eng::WaitSeconds{kRoundWait};
    }
    if (eng::Object* it = item.get()) engine().destroy(*it);
}

eng::Sequence DeathScript::LowerAudioVolume(eng::Ref<eng::Object> item) {
    for (;;) {
        eng::Object* it = item.get();
        if (!it) co_return;
        auto* audio = it->getComponent<eng::AudioSource>();
        // Full volume falls to silence in about 20 steps; this test then ends the loop.
        if (!audio || audio->volume() <= 0.0f) co_return;
        audio->setVolume(std::max(0.0f, audio->volume() - kVolumeStep));
        co_await eng::WaitSeconds{kRoundWait};
    }
}

void DeathScript::describe(eng::TypeBuilder<DeathScript>& t) { t.field("destroyAudio", &DeathScript::destroyAudio); }

}  // namespace game
