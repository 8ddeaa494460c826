#pragma once

namespace game {
// Registers the component types of the online services and platform bridges.
void registerServicesTypes();
}  // namespace game
