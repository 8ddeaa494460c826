#pragma once

namespace eng {
class Physics2D;
}

namespace game {
// Registers the cat's component types by name.
void registerCatTypes();
// The cat's project physics settings: its bodies overlap by design and never collide with each other.
void configureCatPhysics(eng::Physics2D& physics);
}  // namespace game
