/*
 * Runs two repeating timers with the same interval, one for the build-up and one for the spawn,
 * the second lagging by 1 s. Missing templates are logged and later skipped, while a bad interval
 * stops both timers from starting. Position and rotation are worked out anew in each cycle, so a
 * moving spawner spawns where it is at that moment.
 */
#include "game/level_objects/spawners/spawner.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace game {

void Spawner::onStart() {
    if (object.empty()) eng::log::error("Object to spawn not specified.");
    if (buildupParticles.empty()) eng::log::error("Buildup Particles not specified.");
    if (spawnParticles.empty()) eng::log::error("Spawn Particles not specified.");
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(interval > 0.0f)) {
        eng::log::error("Spawner on \"" + eng::Behaviour::object().name() + "\": the interval must be above 0 s; it spawns nothing.");
        return;
    }
    invokeRepeating([this] { SpawnParticles(); }, warmupTime, interval, "SpawnParticles");
    // Changes the field itself. With a warmup of 0 and an interval of 5, build-ups come at 0, 5,
    // 10 and spawns at 1, 6, 11.
    warmupTime += 1.0f;
    invokeRepeating([this] { Spawn(); }, warmupTime, interval, "Spawn");
}

eng::Vec3 Spawner::spawnPosition() const { return useCustomPosition ? customPosition : transform().position(); }

eng::Quat Spawner::spawnRotation() const {
    // Exactly one of the two flags set takes the spawner's own (local) rotation.
    return useCustomPosition != useSpawnerRotation ? transform().localRotation() : eng::Quat::identity();
}

void Spawner::playClip(const eng::ClipRef& clip) {
    if (!playAudio) return;
    // The string member named object hides the inherited accessor, hence the qualified call.
    if (auto* audio = eng::Behaviour::object().getComponent<eng::AudioSource>()) {
        // Both sounds share one source, so the spawn clip cuts off a build-up clip still playing.
        audio->stop();
        audio->setClip(clip);
        audio->play();
    }
}

void Spawner::SpawnParticles() {
    playClip(buildUpAudio);
    if (!buildupParticles.empty()) engine().instantiate(buildupParticles, spawnPosition(), eng::Quat::identity());
}

void Spawner::Spawn() {
    const eng::Vec3 at = spawnPosition();
    const eng::Quat rotation = spawnRotation();
    // An amount of 2.5 runs i through 1.5, 0.5 and -0.5, making three copies; 0 makes none.
    if (!object.empty())
        for (float i = amount - 1.0f; i > -1.0f; i -= 1.0f) engine().instantiate(object, at, rotation);
    if (!spawnParticles.empty()) engine().instantiate(spawnParticles, at, eng::Quat::identity());
    playClip(spawnAudio);
}

void Spawner::describe(eng::TypeBuilder<Spawner>& t) {
    t.field("object", &Spawner::object)
        .field("buildupParticles", &Spawner::buildupParticles)
        .field("spawnParticles", &Spawner::spawnParticles)
        .field("buildUpAudio", &Spawner::buildUpAudio)
        .field("spawnAudio", &Spawner::spawnAudio)
        .field("amount", &Spawner::amount)
        .field("warmupTime", &Spawner::warmupTime)
        .field("interval", &Spawner::interval)
        .field("useCustomPosition", &Spawner::useCustomPosition)
        .field("customPosition", &Spawner::customPosition)
        .field("useSpawnerRotation", &Spawner::useSpawnerRotation)
        .field("playAudio", &Spawner::playAudio);
}

}  // namespace game
