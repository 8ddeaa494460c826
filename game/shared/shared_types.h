#pragma once

namespace game {
// Registers the component types of game/shared (none yet; kept for the common set-up).
void registerSharedTypes();
}  // namespace game
