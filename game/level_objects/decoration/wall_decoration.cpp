/*
 * Tilts the object once, then removes only this component, so the decoration itself stays.
 */
#include "game/level_objects/decoration/wall_decoration.h"

#include "engine/core/engine.h"

namespace game {

eng::Quat WallDecoration::tilt(eng::Quat q, int n) {
    // For an unrotated q, n = 0 leaves it upright, n = 1 gives 90 degrees and larger n approaches
    // 180.
    q.z = static_cast<float>(n);
    return q.normalized();
}

void WallDecoration::onStart() {
    const int n = engine().random().rangeInt(0, kTilts);
    transform().setRotation(tilt(transform().rotation(), n));
    engine().destroy(*this);
}

}  // namespace game
