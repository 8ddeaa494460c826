// The level camera's follow behaviour on "Main Camera": at start it applies the mute, 4:3,
// blob-drawing and lava-particle settings and picks the cat's lead body (or the companion pack's
// hero) as its target; each physics step it glides toward the target within the level's limits;
// each frame in the 4:3 mode it holds the camera at depth -13.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "game/presentation/camera/camera_limits.h"

namespace game {

class FollowPlayer final : public eng::Behaviour {
public:
    // The followed object; the input dispatcher may replace it at any time.
    eng::Ref<eng::Object> player;
    std::string loadedLevelName;
    // Fraction of the remaining distance covered per physics step (class-wide; nothing writes it).
    static inline float lerpSpeed = 0.5f;
    eng::Ref<eng::Object> metaballCamera;
    eng::Ref<eng::Object> t;
    bool support43Mode = false;

    // Removes the particle children of the level's lava when the lava-fog setting is off.
    void RemoveLava();

    void onStart() override;
    void onStep() override;
    void onFrame() override;

    static void describe(eng::TypeBuilder<FollowPlayer>& t);
    static void resetClassWide() { lerpSpeed = 0.5f; }

private:
    const CameraLimits* limits_ = nullptr;
    bool hadTarget_ = false;
};

}  // namespace game
