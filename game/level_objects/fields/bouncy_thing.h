// The bumper: knocks back a cat body or an enemy that touches it, away from its centre on each
// axis, with impulses at the contact point.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class BouncyThing final : public eng::Behaviour {
public:
    static constexpr float force = 3.0f;

    void onContactBegin(const eng::Collision& c) override;

    static void describe(eng::TypeBuilder<BouncyThing>&) {}
};

}  // namespace game
