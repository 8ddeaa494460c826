#pragma once

namespace game {
// Registers the component types of game/flow.
void registerFlowTypes();
}  // namespace game
