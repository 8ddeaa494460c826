/*
 * Applies the stored volume once, at the same start priority as the other cameras' behaviours.
 */
#include "game/presentation/camera/lp2_camera.h"

#include "game/presentation/camera/camera_settings.h"

namespace game {

void LP2Camera::onStart() { applyStoredListenerVolume(engine()); }

void LP2Camera::describe(eng::TypeBuilder<LP2Camera>& t) { t.startPriority(10); }

}  // namespace game
