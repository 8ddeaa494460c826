/*
 * Runs the bomb from its start to its explosion. A countdown sequence and the contact handler both
 * end in the same explosion call, and whichever comes first wins. The explosion object is created
 * at the bomb's place before the bomb itself is destroyed.
 */
#include "game/cat/bomb/player_bomb.h"

#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/shared/names.h"

namespace game {

namespace {

// A touch from any one of these tags cuts the countdown short. The explosion tag of the cat's own
// bombs is among them, so one bomb can set off another.
constexpr std::string_view kExplodesOn[] = {tags::kExplosion, tags::kLava,     tags::kFallingBlock,       tags::kZBlock,
                                            tags::kFirewall,  tags::kEnemy,    tags::kPlayerBombExplosion};

}  // namespace

void PlayerBomb::onStart() {
    // Overwrites whatever waitTime held before, so the class-wide start value decides the first
    // beep.
    waitTime = startWaitTime;
    sprite = object().getComponentInChildren<eng::SpriteRenderer>();
    if (eng::SpriteRenderer* s = sprite.get()) defaultColor = s->color;
    startSequence(Bomb());
}

// The wait is shortened between the red and the normal phase, so both get quicker: the first beep
// is red for 0.5 s and normal for 0.34 s, the second 0.34 s and 0.18 s. The sprite is looked up
// anew after each wait, as it may have gone meanwhile.
eng::Sequence PlayerBomb::Bomb() {
    for (int beep = 0; beep < 5; ++beep) {
        if (eng::SpriteRenderer* s = sprite.get()) s->color = eng::Color::red();
        if (auto* source = object().getComponent<eng::AudioSource>()) source->play();
        co_await eng::WaitSeconds{waitTime};
        if (eng::SpriteRenderer* s = sprite.get()) s->color = defaultColor;
        waitTime -= waitTimeLowerer;
        co_await eng::WaitSeconds{waitTime};
    }
    Explode();
}

// Once: a contact in the same step as the countdown's end makes no second explosion.
void PlayerBomb::Explode() {
    if (exploded_) return;
    exploded_ = true;
    eng::Engine& e = engine();
    if (explosion.empty())
        eng::log::error("PlayerBomb on \"" + object().name() + "\": no explosion template is set.");
    else
        e.instantiate(explosion, transform().position(), eng::Quat::identity());
    e.destroy(object());
}

void PlayerBomb::onContactBegin(const eng::Collision& c) {
    for (auto tag : kExplodesOn)
        if (c.otherTag == tag) {
            Explode();
            return;
        }
}

void PlayerBomb::describe(eng::TypeBuilder<PlayerBomb>& t) {
    t.field("waitTime", &PlayerBomb::waitTime).field("explosion", &PlayerBomb::explosion);
}

void PlayerBomb::resetClassWide() {
    startWaitTime = 0.5f;
    defaultColor = {};
    waitTimeLowerer = 0.16f;
}

}  // namespace game
