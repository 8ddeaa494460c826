/*
 * Picks the clip from the active scene's level data at start, plays it and keeps the object alive
 * across scenes, then watches the scene name to end it.
 */
#include "game/presentation/audio/level_pack2_audio.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/presentation/audio/other_named.h"
#include "game/shared/names.h"
#include "game/shared/scene_names.h"

namespace game {

void LevelPack2Audio::onStart() {
    eng::Engine& e = engine();
    // Destroying does not leave the method: the rest still runs for a doomed copy, and the enabled
    // check before play() keeps it silent.
    if (anotherNamed(e, object(), names::kLevelPack2Audio)) e.destroy(object());
    auto* src = object().getComponent<eng::AudioSource>();
    auto level = scenes::levelOf(e.activeSceneName());
    if (level && level->track == scenes::Track::Reset) {
        if (src) src->setClip(set1);
    } else {
        eng::log::info("Nope");
        e.destroy(object());
    }
    if (src && src->isActiveAndEnabled()) src->play();  // a doomed copy is switched off already
    e.keepAlive(object());
}

void LevelPack2Audio::onStep() {
    const std::string& scene = engine().activeSceneName();
    // The object outlives scene changes, so the name is read anew on each step.
    if (scene == names::kMainMenuScene || scene == names::kLP2CreditsScene) engine().destroy(object());
}

void LevelPack2Audio::describe(eng::TypeBuilder<LevelPack2Audio>& t) { t.field("set1", &LevelPack2Audio::set1); }

}  // namespace game
