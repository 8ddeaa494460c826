#include "game/game_types.h"

#include "engine/core/registry.h"
#include "game/presentation/camera/metaball_effect.h"
#include "game/presentation/audio/music_control.h"

namespace game {

void registerPresentationTypes() {
    eng::TypeRegistry::instance().add<MetaballEffect>("MetaballEffect");
    eng::TypeRegistry::instance().add<MusicControl>("MusicControl");
}

}  // namespace game
