// The cat's bomb: five beeps, each shorter than the last, flashing red, then the explosion. It
// explodes at once on touching a hazard, an enemy or another explosion.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/physics/collision.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class PlayerBomb final : public eng::Behaviour {
public:
    static inline float startWaitTime = 0.5f;
    static inline eng::Color defaultColor{};  // the bomb sprite's colour, taken when a bomb starts
    static inline float waitTimeLowerer = 0.16f;
    float waitTime = 0.5f;
    eng::Ref<eng::SpriteRenderer> sprite;  // the first sprite on the bomb or its children
    std::string explosion;                 // template of the explosion

    void onStart() override;
    void onContactBegin(const eng::Collision& c) override;

    eng::Sequence Bomb();
    void Explode();

    static void describe(eng::TypeBuilder<PlayerBomb>& t);
    static void resetClassWide();

private:
    bool exploded_ = false;
};

}  // namespace game
