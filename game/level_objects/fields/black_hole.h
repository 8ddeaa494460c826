// The black hole: drags the cat's nine bodies toward its centre, a tenth of the remaining
// distance per physics step on each axis, while the cat is inside its radius.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class BlackHole final : public eng::Behaviour {
public:
    static constexpr float pullSpeed = 0.1f;

    std::array<eng::Ref<eng::Object>, 9> liquid;  // liquid0 .. liquid8
    bool inRadius = false;

    void onStart() override;
    void onStep() override;
    void onTriggerBegin(eng::Collider& other) override;
    void onTriggerEnd(eng::Collider& other) override;

    static void describe(eng::TypeBuilder<BlackHole>& t);
};

}  // namespace game
