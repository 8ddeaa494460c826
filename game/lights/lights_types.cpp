#include "engine/core/registry.h"
#include "game/game_types.h"
#include "game/lights/light2d.h"
#include "game/lights/light2d_event_emitter.h"

namespace game {

// The component types of the 2D lights.
void registerLightTypes() {
    auto& r = eng::TypeRegistry::instance();
    r.add<Light2D>("Light2D");
    r.add<Light2D_EventEmitter>("Light2D_EventEmitter");
}

}  // namespace game
