/*
 * Destroys the whole owning object on start, not just this behaviour; no fields are described.
 */
#include "game/presentation/world_look/background_particles.h"

#include "engine/core/engine.h"

namespace game {

void BackgroundParticles::onStart() { engine().destroy(object()); }

void BackgroundParticles::describe(eng::TypeBuilder<BackgroundParticles>&) {}

}  // namespace game
