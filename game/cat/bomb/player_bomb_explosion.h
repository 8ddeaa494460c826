// The bomb's explosion: a solid circle that grows by 0.1 of scale per physics step until its x scale
// reaches 3, removes any "Exploding Wall" it touches, then fades for a second and is removed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/collision.h"

namespace game {

class PlayerBombExplosion final : public eng::Behaviour {
public:
    static inline float growthSpeed = 0.1f;
    static inline float fadeSpeed = 0.01f;
    bool fading = false;  // full size reached: the explosion is ending

    void onStep() override;
    void onContactBegin(const eng::Collision& c) override;
    eng::Sequence EndExplosion();

    static void describe(eng::TypeBuilder<PlayerBombExplosion>& t) { t.field("fading", &PlayerBombExplosion::fading); }
    static void resetClassWide() {
        growthSpeed = 0.1f;
        fadeSpeed = 0.01f;
    }

private:
    bool ending_ = false;
};

}  // namespace game
