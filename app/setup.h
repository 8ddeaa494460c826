// Wiring of the engine layers and game types into one engine, shared by the game and the tests.
#pragma once

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/run_options.h"

namespace app {

// Registers every component type of the engine layers and the game (idempotent).
void registerAllTypes();

// Makes an engine for these options with every layer installed. Returns null and sets
// `error` when the options cannot be honoured (unknown platform, no display, ...).
std::unique_ptr<eng::Engine> makeEngine(const eng::RunOptions& options, std::string& error);

// The scene the game starts in when no --scene is given: the boot scene of the platform's
// edition ("Boot" with the store marker on phones and the store edition, "Plain Boot" on the
// plain desktop edition, "Web Boot" with the host-page bridge on the web edition).
std::string bootScene(const eng::Engine& engine);

// Creates the objects that live for the whole run (the progress record and the achievement
// manager), once, before the first scene loads.
void createPersistentObjects(eng::Engine& engine);

}  // namespace app
