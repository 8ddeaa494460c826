/*
 * Works through the stored settings once at start, then picks the background by scene name.
 * Effects that are off are destroyed, not disabled, so they do not come back within the scene by a
 * changed setting alone. An absent key reads 0 and counts as off.
 */
#include "game/presentation/camera/main_camera.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/post/post_effects.h"
#include "game/presentation/camera/camera_settings.h"
#include "game/shared/names.h"

namespace game {

namespace {

// The length test keeps "W9L10" out, so it reaches its own branch in onStart, and guards the read
// of scene[3].
bool isWorld9Level1To9(std::string_view scene) {
    return scene.size() == 4 && scene.substr(0, 3) == "W9L" && scene[3] >= '1' && scene[3] <= '9';
}

}  // namespace

void MainCamera::onStart() {
    eng::Engine& e = engine();
    applyStoredListenerVolume(e);
    auto* cam = object().getComponent<eng::Camera>();

    if (storedSetting(e, keys::kUseMetaballs) == 0) {
        if (cam) {
            // With the blob camera gone, this camera has to draw every layer (-1 sets all mask
            // bits) and clear the background itself.
            cam->cullingMask = -1;
            cam->clearFlags = eng::CameraClear::SolidColor;
        }
        if (eng::Object* mc = e.find(names::kMetaballCamera)) e.destroy(*mc);
    }
    if (storedSetting(e, keys::kFogSetting) == 0)
        if (eng::Object* fog1 = e.find(names::kFog1)) {
            e.destroy(*fog1);
            if (eng::Object* fog2 = e.find(names::kFog2)) e.destroy(*fog2);
        }
    if (storedSetting(e, keys::kBloomSetting) == 0) removeComponentIfPresent<eng::Bloom>(e, object());

    const std::string& scene = e.activeSceneName();
    if (isWorld9Level1To9(scene)) {
        if (cam) cam->backgroundColor = {0.15f, 0.15f, 0.15f, 1.0f};
        // Passes the behaviour, not object(), so the camera itself stays.
        e.destroy(*this);
    } else if (scene == "W9L10") {
        if (cam) cam->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    } else {
        e.destroy(*this);
    }
}

void MainCamera::describe(eng::TypeBuilder<MainCamera>& t) { t.startPriority(10); }

}  // namespace game
