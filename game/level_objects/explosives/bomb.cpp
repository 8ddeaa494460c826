/*
 * Runs one countdown coroutine from start, and lets both its end and a hazard contact lead to
 * Explode, which creates the explosion and destroys the bomb. The sprite and its colour have to be
 * read before the countdown begins, because each round paints the sprite red and then restores
 * that colour.
 */
#include "game/level_objects/explosives/bomb.h"

#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/shared/names.h"

namespace game {

namespace {

// What sets a level bomb off, in the order it is tested.
constexpr std::array<std::string_view, 7> kHazardTags = {
    tags::kExplosion, tags::kLava,     tags::kSpike, tags::kFallingBlock,
    tags::kZBlock,    tags::kFirewall, tags::kPlayerBombExplosion,
};

}  // namespace

void Bomb::onStart() {
    waitTime = startWaitTime;
    sprite = object().getComponentInChildren<eng::SpriteRenderer>();
    if (eng::SpriteRenderer* s = sprite.get()) defaultColor = s->color;
    startSequence(Countdown());
}

void Bomb::setColor(eng::Color c) {
    if (eng::SpriteRenderer* s = sprite.get()) s->color = c;
}

// Each round waits twice and shortens the wait in between: 0.7 and 0.6 s, then 0.6 and 0.5 s. The
// first seven rounds take about 4.9 s together; after them the requested waits are zero or less.
eng::Sequence Bomb::Countdown() {
    for (int round = 0; round < kRounds; ++round) {
        setColor(eng::Color::red());
        if (auto* audio = object().getComponent<eng::AudioSource>()) audio->setPitch(audio->pitch() + kPitchRise);
        co_await eng::WaitSeconds{waitTime};
        setColor(defaultColor);
        waitTime -= waitTimeLowerer;
        co_await eng::WaitSeconds{waitTime};
    }
    Explode();
}

void Bomb::Explode() {
    // A contact can still arrive after destroy was requested, so this check keeps it from creating
    // a second explosion.
    if (object().removalPending()) return;  // one explosion per bomb
    // A missing template costs only the effect: the error is logged and the bomb is still
    // destroyed.
    if (explosion.empty())
        eng::log::error("Bomb on \"" + object().name() + "\": no explosion template is set.");
    else
        engine().instantiate(explosion, transform().position(), eng::Quat::identity());
    engine().destroy(object());
}

void Bomb::onContactBegin(const eng::Collision& c) {
    const eng::Object* other = c.otherObject.get();
    const std::string& tag = other ? other->tag() : c.otherTag;
    for (std::string_view hazard : kHazardTags)
        if (tag == hazard) Explode();
}

void Bomb::describe(eng::TypeBuilder<Bomb>& t) {
    t.field("waitTime", &Bomb::waitTime).field("explosion", &Bomb::explosion).method("Explode", &Bomb::Explode);
}

}  // namespace game
