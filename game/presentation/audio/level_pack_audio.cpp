#include "game/presentation/audio/level_pack_audio.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/presentation/audio/other_named.h"
#include "game/shared/names.h"
#include "game/shared/scene_names.h"

namespace game {

void LevelPackAudio::onStart() {
    eng::Engine& e = engine();
    // A doomed copy still runs the rest; its removal at the end of the frame undoes it.
    if (anotherNamed(e, object(), names::kLevelPack1Audio)) e.destroy(object());
    auto* src = object().getComponent<eng::AudioSource>();
    auto level = scenes::levelOf(e.activeSceneName());
    if (level && level->track == scenes::Track::Companion) {
        if (src) src->setClip(level->number <= 10 ? set1 : level->number <= 20 ? set2 : set3);
    } else {
        e.destroy(object());
    }
    if (src && src->isActiveAndEnabled()) src->play();  // a doomed copy is switched off already
    e.keepAlive(object());
    if (src) {
        src->setPitch(-0.7f);
        src->setVolume(1.6f);
    }
}

void LevelPackAudio::onStep() {
    if (engine().activeSceneName() == names::kTitleScreenScene) engine().destroy(object());
}

void LevelPackAudio::describe(eng::TypeBuilder<LevelPackAudio>& t) {
    t.field("set1", &LevelPackAudio::set1).field("set2", &LevelPackAudio::set2).field("set3", &LevelPackAudio::set3);
}

}  // namespace game
