// A trigger in a level: the first time one of the cat's bodies enters it, the blob camera's
// background (what the player sees behind the level) turns slowly redder, by 0.3 in 300 steps.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/sequence.h"
#include "engine/render/camera.h"

namespace game {

class BackgroundColorChanger final : public eng::Behaviour {
public:
    eng::Ref<eng::Camera> metaballCamera;
    bool changed = false;

    // The red ramp; the trigger starts it on this behaviour.
    eng::Sequence ChangeBackground();

    void onStart() override;
    void onTriggerBegin(eng::Collider& other) override;

    static void describe(eng::TypeBuilder<BackgroundColorChanger>& t);
};

}  // namespace game
