// The vanishing floor: fades out and stops being solid a moment after something steps on it, and
// comes back six seconds after that contact. While it is gone after the cat was on it last, it
// keeps withdrawing the cat's jump permission.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class DisappearingFloor final : public eng::Behaviour {
public:
    static constexpr float fadeSpeed = 0.03f;  // alpha change per physics step
    static constexpr float waitTime = 6.0f;    // seconds from the contact until the floor returns

    bool disappearing = false;
    bool latestCollisionIsPlayer = false;
    eng::Ref<eng::Object> canvas;

    eng::Sequence ReAppear();

    void onStart() override;
    void onStep() override;
    void onContactBegin(const eng::Collision& c) override;

    static void describe(eng::TypeBuilder<DisappearingFloor>& t);

private:
    void setSolid(bool on);
};

}  // namespace game
