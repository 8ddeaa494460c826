/*
 * Applies the stored volume, then strips from its own object each effect whose companion setting
 * reads 0. An absent key reads 0 as well, so an effect stays only when another value is stored.
 */
#include "game/presentation/camera/main_camera_lp1.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/post/post_effects.h"
#include "game/presentation/camera/camera_settings.h"
#include "game/shared/names.h"

namespace game {

void MainCameraLP1::onStart() {
    eng::Engine& e = engine();
    applyStoredListenerVolume(e);
    if (storedSetting(e, keys::kCompanionVignetteSetting) == 0)
        removeComponentIfPresent<eng::VignetteAndChromaticAberration>(e, object());
    if (storedSetting(e, keys::kCompanionBloomSetting) == 0) removeComponentIfPresent<eng::Bloom>(e, object());
    if (storedSetting(e, keys::kCompanionSunShaftSetting) == 0) removeComponentIfPresent<eng::SunShafts>(e, object());
    // Only this behaviour goes; the camera object and the effects left on it stay.
    e.destroy(*this);
}

void MainCameraLP1::describe(eng::TypeBuilder<MainCameraLP1>& t) { t.startPriority(10); }

}  // namespace game
