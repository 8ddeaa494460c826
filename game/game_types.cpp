/*
 * Runs the subsystem registrations in a fixed order, once per process, behind a flag set before
 * the first.
 */
#include "game/game_types.h"

namespace game {

void registerGameTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerFlowTypes();
    registerCatTypes();
    registerLevelObjectTypes();
    registerPresentationTypes();
    registerLightTypes();
    registerMenuTypes();
    registerServicesTypes();
}

}  // namespace game
