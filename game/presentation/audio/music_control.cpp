/*
 * Runs one audio source across scene loads by polling: onStart keeps the object alive and caches
 * the source, then onStep compares the active scene's name with the known ones and swaps the clip
 * when needed. No scene-change event is involved, so a new scene is picked up at the next physics
 * step. describe fills the level tracks that trackOf later hands out.
 */
#include "game/presentation/audio/music_control.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/platform.h"
#include "game/menus/settings/settings_screen_script.h"
#include "game/shared/platform_access.h"
#include "game/shared/names.h"
#include "game/shared/scene_names.h"

namespace game {

eng::ClipRef* MusicControl::trackOf(std::string_view scene) {
    int n = scenes::mainLevelNumber(scene);
    // Level numbers start at 1 and slots at 0: "W3L7" is number 27, slot 26. The number must not
    // exceed 90, the size of the array.
    return n >= 1 ? &levels[static_cast<size_t>(n - 1)] : nullptr;
}

void MusicControl::onStart() {
    engine().keepAlive(object());
    // The settings screen also takes the player by its name when it starts after it; a scene
    // without a settings screen has nothing to register with.
    if (auto* screen = findComponent<SettingsScreenScript>(engine(), names::kSettingScreen)) screen->music = this;
    a = object().getComponent<eng::AudioSource>();
    if (eng::AudioSource* src = a.get()) {
        src->setEnabled(false);
        src->setEnabled(true);
    }
}

void MusicControl::onStep() {
    eng::AudioSource* src = a.get();
    if (!src) return;
    const std::string& scene = engine().activeSceneName();
    bool menu = scene == names::kMainMenuScene;
    // Set before the early returns below, so a changed volume reaches the source even while the
    // track stays the same.
    src->setVolume(menu ? 0.0f : volume);
    if (eng::ClipRef* track = trackOf(scene)) {
        if (src->clip() == *track) return;
        src->setClip(*track);
        if (!src->isPlaying()) src->play();
    } else if (scene == names::kLevelSelectScene) {
        if (src->clip() == levelSelect) return;
        // The clip check above makes this write happen on the switch to this track, not on every
        // step.
        if (auto* p = engine().module<eng::Platform>()) p->settings().setInt(keys::kMute, 0);
        src->setClip(levelSelect);
        if (!src->isPlaying()) src->play();
    } else if (menu) {
        src->setVolume(0.0f);
        src->setClip(titleScreen);
        if (!src->isPlaying()) src->play();
    } else {
        src->stop();
    }
}

void MusicControl::describe(eng::TypeBuilder<MusicControl>& t) {
    t.field("volume", &MusicControl::volume);
    t.field("titleScreen", &MusicControl::titleScreen);
    t.field("levelSelect", &MusicControl::levelSelect);
    for (int w = 1; w <= 9; ++w)
        for (int l = 1; l <= 10; ++l) {
            // Runs from 0 for w1L1 to 89 for w9L10. The loader captures it by value, since it
            // outlives this loop pass.
            size_t i = static_cast<size_t>(10 * (w - 1) + (l - 1));
            t.field(std::string("w").append(std::to_string(w)).append("L").append(std::to_string(l)),
                    std::function<bool(MusicControl&, const eng::Json&, eng::LoadContext&)>(
                        [i](MusicControl& m, const eng::Json& j, eng::LoadContext& ctx) {
                            return eng::FieldCodec<eng::ClipRef>::load(m.levels[i], j, ctx);
                        }));
        }
}

}  // namespace game
