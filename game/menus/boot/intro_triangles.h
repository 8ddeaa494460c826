// An animated intro of three triangles, an orange triangle, a cover and a blanket: the group
// turns and slides in, the triangles fade toward their scene colours, the blanket darkens, and
// the scene named in `gameSceneName` loads after 3 s (or at step 320).
#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/sequence.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class IntroTriangles final : public eng::Behaviour {
public:
    eng::Quat goToMainRotation;
    eng::Vec3 mainGoToPosition{};
    eng::Vec3 coverGoToPosition{};
    eng::Ref<eng::AudioSource> a;
    eng::Ref<eng::Object> cover;
    eng::Ref<eng::SpriteRenderer> tri1Sprite, tri2Sprite, tri3Sprite, tri4Sprite, blanket;
    eng::Color triGoToColor, tri4GoToColor;
    eng::Ref<eng::Object> loadingPanel;
    int cycles = 0;
    std::string gameSceneName;

    void onStart() override;
    eng::Sequence LoadTheActualGame();
    eng::Sequence Animate();
    // Starts one more step of the animation (the object's animation makes the first call).
    void AnimateAgain();
    eng::Sequence DestroyIntroAudio();

    static void describe(eng::TypeBuilder<IntroTriangles>& t);
};

}  // namespace game
