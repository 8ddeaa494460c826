// The kill zone: a trigger (the void under a level, for instance) in which loose objects stop
// falling, sink slowly, fade and vanish. Enemies and companions pass through; the pack's bottom
// void removes enemies at once.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class DeathScript final : public eng::Behaviour {
public:
    static constexpr int kRounds = 50;
    static constexpr float kFadePerRound = 0.02f;
    static constexpr float kShrinkPerRound = 0.01f;
    static constexpr float kRoundWait = 0.01f;
    static constexpr float kSinkSpeed = 0.3f;
    static constexpr float kVolumeStep = 0.05f;

    std::string destroyAudio;  // template of the sound made each time an item starts dying

    eng::Sequence ItemDeath(eng::Ref<eng::Object> item);
    eng::Sequence LowerAudioVolume(eng::Ref<eng::Object> item);

    void onStart() override;
    void onTriggerBegin(eng::Collider& other) override;

    static void describe(eng::TypeBuilder<DeathScript>& t);
};

}  // namespace game
