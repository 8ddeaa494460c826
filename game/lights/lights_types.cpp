/*
 * Enters the 2D light component, its event emitter and the sample behaviours in the engine's type
 * registry. registerLightTypes fetches the single registry instance and adds the types one after
 * another; it creates no objects and keeps no state of its own.
 */
#include "engine/core/registry.h"
#include "game/game_types.h"
#include "game/lights/light2d.h"
#include "game/lights/light2d_event_emitter.h"
#include "game/lights/samples/hud_kivo.h"
#include "game/lights/samples/look_at_kivo.h"
#include "game/lights/samples/orbit_kivo.h"
#include "game/lights/samples/random_aim_rotate_kivo.h"
#include "game/lights/samples/rotate_kivo.h"
#include "game/lights/samples/sin_move_kivo.h"
#include "game/lights/samples/sin_rotate_kivo.h"
#include "game/lights/samples/create_light_kivo.h"
#include "game/lights/samples/event_sample_kivo.h"
#include "game/lights/samples/fov_script_kivo.h"
#include "game/lights/samples/stress_test_kivo.h"

namespace game {

// The component types of the 2D lights.
void registerLightTypes() {
    auto& r = eng::TypeRegistry::instance();
    // The name is a separate string, not derived from the type, so renaming a class leaves its
    // registered name unchanged until the literal is edited too.
    r.add<Light2D>("Light2D");
    r.add<Light2D_EventEmitter>("Light2D_EventEmitter");
    r.add<HUD_Kivo>("HUD_Kivo");
    r.add<LookAt_Kivo>("LookAt_Kivo");
    r.add<Orbit_Kivo>("Orbit_Kivo");
    r.add<RandomAimRotate_Kivo>("RandomAimRotate_Kivo");
    r.add<Rotate_Kivo>("Rotate_Kivo");
    r.add<SinMove_Kivo>("SinMove_Kivo");
    r.add<SinRotate_Kivo>("SinRotate_Kivo");
    r.add<CreateLight_Kivo>("CreateLight_Kivo");
    r.add<EventSample_Kivo>("EventSample_Kivo");
    r.add<FOVScript_Kivo>("FOVScript_Kivo");
    r.add<StressTest_Kivo>("StressTest_Kivo");
}

}  // namespace game
