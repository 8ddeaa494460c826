// Registration of the game's component types by name, one function a subsystem, and the
// game's project physics settings.
#pragma once

#include <string>
#include <vector>

namespace eng {
class Physics2D;
}

namespace game {

// Every component type of the game; safe to call more than once.
void registerGameTypes();

void registerCatTypes();
void registerLevelObjectTypes();
// The names of the level-object classes (enemies, hazards, platforms, buttons, fields, explosives,
// removers, spawners, the pack's objects and the decorations), in registration order.
const std::vector<std::string>& levelObjectTypeNames();
void registerFlowTypes();
void registerPresentationTypes();
void registerLightTypes();
void registerMenuTypes();
void registerServicesTypes();

// The cat's bodies overlap by design and never collide with each other.
void configureCatPhysics(eng::Physics2D& physics);

}  // namespace game
