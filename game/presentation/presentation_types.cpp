/*
 * Enters twenty camera, audio and world-look component types in the program's single type
 * registry, each under a text name. The work is one straight run of calls with no condition, so
 * the same set is registered on every platform and for every scene. Nothing is created here;
 * whatever depends on the scene or the device is decided later, inside the components themselves.
 */
#include "game/game_types.h"

#include "engine/core/registry.h"
#include "game/presentation/camera/background_color_changer.h"
#include "game/presentation/camera/follow_player.h"
#include "game/presentation/camera/lp2_camera.h"
#include "game/presentation/camera/main_camera.h"
#include "game/presentation/camera/main_camera_lp1.h"
#include "game/presentation/camera/metaball_effect.h"
#include "game/presentation/audio/music_control.h"
#include "game/presentation/audio/audio_on_collision.h"
#include "game/presentation/audio/continous_play.h"
#include "game/presentation/audio/intro_audio.h"
#include "game/presentation/audio/level_pack2_audio.h"
#include "game/presentation/audio/level_pack_audio.h"
#include "game/presentation/audio/level_pack_destroy_audio.h"
#include "game/presentation/audio/play_audio_on_start.h"
#include "game/presentation/world_look/background_particles.h"
#include "game/presentation/world_look/color_changer.h"
#include "game/presentation/world_look/destroy_on_mobile.h"
#include "game/presentation/world_look/fog_script.h"
#include "game/presentation/world_look/level_intro_text.h"
#include "game/presentation/world_look/mechanism_accent.h"

namespace game {

// Each name is a plain string that the compiler does not compare with the type beside it, so a
// swapped or mistyped name still builds. Here every string equals its class name letter for
// letter. A new component needs both its header above, since the template needs the full class,
// and its own line here.
void registerPresentationTypes() {
    // An `eng::ImageEffect` rather than a direct `eng::Behaviour`, yet it is registered through
    // the same call.
    eng::TypeRegistry::instance().add<MetaballEffect>("MetaballEffect");
    eng::TypeRegistry::instance().add<FollowPlayer>("FollowPlayer");
    eng::TypeRegistry::instance().add<MainCamera>("MainCamera");
    eng::TypeRegistry::instance().add<MainCameraLP1>("MainCameraLP1");
    eng::TypeRegistry::instance().add<LP2Camera>("LP2Camera");
    eng::TypeRegistry::instance().add<BackgroundColorChanger>("BackgroundColorChanger");
    eng::TypeRegistry::instance().add<MusicControl>("MusicControl");
    eng::TypeRegistry::instance().add<LevelPackAudio>("LevelPackAudio");
    eng::TypeRegistry::instance().add<LevelPack2Audio>("LevelPack2Audio");
    eng::TypeRegistry::instance().add<PlayAudioOnStart>("PlayAudioOnStart");
    eng::TypeRegistry::instance().add<IntroAudio>("IntroAudio");
    // The spelling "Continous" matches the class; changing only one of the two would part the
    // registered name from the type's.
    eng::TypeRegistry::instance().add<ContinousPlay>("ContinousPlay");
    eng::TypeRegistry::instance().add<AudioOnCollision>("AudioOnCollision");
    eng::TypeRegistry::instance().add<LevelPackDestroyAudio>("LevelPackDestroyAudio");
    eng::TypeRegistry::instance().add<ColorChanger>("ColorChanger");
    eng::TypeRegistry::instance().add<FogScript>("FogScript");
    // Its `describe` is empty, so it declares no fields there: the accent comes from the scene's
    // name at start.
    eng::TypeRegistry::instance().add<MechanismAccent>("MechanismAccent");
    eng::TypeRegistry::instance().add<BackgroundParticles>("BackgroundParticles");
    eng::TypeRegistry::instance().add<DestroyOnMobile>("DestroyOnMobile");
    eng::TypeRegistry::instance().add<LevelIntroText>("LevelIntroText");
}

}  // namespace game
