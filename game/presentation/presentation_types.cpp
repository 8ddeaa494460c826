#include "game/game_types.h"

#include "engine/core/registry.h"
#include "game/presentation/camera/background_color_changer.h"
#include "game/presentation/camera/follow_player.h"
#include "game/presentation/camera/lp2_camera.h"
#include "game/presentation/camera/main_camera.h"
#include "game/presentation/camera/main_camera_lp1.h"
#include "game/presentation/camera/metaball_effect.h"
#include "game/presentation/audio/music_control.h"

namespace game {

void registerPresentationTypes() {
    eng::TypeRegistry::instance().add<MetaballEffect>("MetaballEffect");
    eng::TypeRegistry::instance().add<FollowPlayer>("FollowPlayer");
    eng::TypeRegistry::instance().add<MainCamera>("MainCamera");
    eng::TypeRegistry::instance().add<MainCameraLP1>("MainCameraLP1");
    eng::TypeRegistry::instance().add<LP2Camera>("LP2Camera");
    eng::TypeRegistry::instance().add<BackgroundColorChanger>("BackgroundColorChanger");
    eng::TypeRegistry::instance().add<MusicControl>("MusicControl");
}

}  // namespace game
