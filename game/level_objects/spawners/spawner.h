// The spawner: each cycle it shows build-up particles with a sound, and 1 s later creates copies
// of its template with a burst and a second sound.
#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace game {

class Spawner final : public eng::Behaviour {
public:
    std::string object;            // template of what is spawned
    std::string buildupParticles;  // template created at the start of each cycle
    std::string spawnParticles;    // template created with each spawn
    eng::ClipRef buildUpAudio;
    eng::ClipRef spawnAudio;
    float amount = 1.0f;      // copies per spawn, rounded up
    float warmupTime = 0.0f;  // seconds before the first build-up
    float interval = 5.0f;    // seconds between cycles
    bool useCustomPosition = false;
    eng::Vec3 customPosition;
    bool useSpawnerRotation = false;
    bool playAudio = true;

    void SpawnParticles();
    void Spawn();

    eng::Vec3 spawnPosition() const;
    eng::Quat spawnRotation() const;

    void onStart() override;

    static void describe(eng::TypeBuilder<Spawner>& t);

private:
    void playClip(const eng::ClipRef& clip);
};

}  // namespace game
