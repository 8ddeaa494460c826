/*
 * Reads stored integers and turns them into the listener volume; a missing platform or sound
 * module is passed over.
 */
#include "game/presentation/camera/camera_settings.h"

#include "engine/audio/audio.h"
#include "engine/platform/platform.h"
#include "game/shared/names.h"

namespace game {

int storedSetting(eng::Engine& e, std::string_view key) {
    auto* p = e.module<eng::Platform>();
    return p ? p->settings().getInt(key) : 0;
}

void setListenerVolume(eng::Engine& e, float volume) {
    if (auto* audio = e.module<eng::Audio>()) audio->setListenerVolume(volume);
}

// Mute wins over the volume. Otherwise a stored 75 gives 0.75, and an absent volume key gives 0,
// which is silence.
void applyStoredListenerVolume(eng::Engine& e) {
    if (storedSetting(e, keys::kMuteSetting) == 1)
        setListenerVolume(e, 0.0f);
    else
        setListenerVolume(e, static_cast<float>(storedSetting(e, keys::kMainVolumeSetting)) / 100.0f);
}

}  // namespace game
