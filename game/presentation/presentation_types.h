#pragma once

namespace game {
// Registers the component types of the camera, world look and music.
void registerPresentationTypes();
}  // namespace game
