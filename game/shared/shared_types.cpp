#include "game/shared/shared_types.h"

namespace game {
void registerSharedTypes() {}
}  // namespace game
