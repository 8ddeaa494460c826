/*
 * Runs the flame as a chain of timed sequences: the first clears flame and harm and waits out the
 * delay, then each pass of the cycle ends by starting the next. Components are looked up at each
 * change, so an object without one of them still keeps its timing.
 */
#include "game/level_objects/hazards/fire.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/physics/physics2d.h"
#include "engine/render/particles.h"

namespace game {

void Fire::onStart() { startSequence(StartLoop()); }

void Fire::setHarmful(bool on) {
    if (auto* box = object().getComponent<eng::BoxCollider2D>()) box->setEnabled(on);
}

void Fire::setFlameSize(float size) {
    if (auto* emitter = object().getComponent<eng::ParticleEmitter>()) emitter->startSize = eng::FloatRange{size};
}

eng::Sequence Fire::StartLoop() {
    setHarmful(false);
    setFlameSize(0.0f);
    co_await eng::WaitSeconds{startDelay};
    startSequence(Loop());
}

eng::Sequence Fire::Loop() {
    if (auto* audio = object().getComponent<eng::AudioSource>()) audio->play();
    setFlameSize(1.0f);
    co_await eng::WaitSeconds{kIgniteTime};
    setHarmful(true);
    co_await eng::WaitSeconds{waitAmount};
    setFlameSize(0.0f);
    co_await eng::WaitSeconds{1.0f};
    // Reached at 1.5 + 1.0 + 1.0 = 3.5 s, one second after the flame size went to 0.
    setHarmful(false);
    co_await eng::WaitSeconds{waitAmount};
    LoopAgain();
}

void Fire::LoopAgain() { startSequence(Loop()); }

void Fire::describe(eng::TypeBuilder<Fire>& t) { t.field("startDelay", &Fire::startDelay); }

}  // namespace game
