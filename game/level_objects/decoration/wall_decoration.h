// Gives a wall decoration a random tilt at start, then removes itself.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class WallDecoration final : public eng::Behaviour {
public:
    static constexpr int kTilts = 80;  // n is drawn from 0..79

    // The rotation for the drawn n: n becomes the quaternion's z component, then it is normalised.
    static eng::Quat tilt(eng::Quat q, int n);

    void onStart() override;

    static void describe(eng::TypeBuilder<WallDecoration>&) {}
};

}  // namespace game
