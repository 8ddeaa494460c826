// The companion pack's hero block "Real Companion": its branches of the movement handlers and of
// the frame routine, and its three abilities, which `levelPack1Primary` picks for the jump input.
// Each of them does nothing while the scene has no live hero block; for now the hero block cannot
// be steered, so they are empty.
#include "game/cat/controls/universal_controls.h"

namespace game {

void UniversalControls::heroLeft() {}
void UniversalControls::heroRight() {}
void UniversalControls::heroLeftUp() {}
void UniversalControls::heroRightUp() {}
void UniversalControls::heroLeftStep() {}
void UniversalControls::heroRightStep() {}
void UniversalControls::heroReleaseStep() {}

void UniversalControls::LevelPack1PrimaryButton() {}
void UniversalControls::LevelPack1PrimaryButtonDown() {}
void UniversalControls::LevelPack1PrimaryButtonUp() {}
void UniversalControls::CompanionBoostButton() {}
void UniversalControls::CompanionJumpButton() {}
void UniversalControls::CompanionZetaButton() {}
void UniversalControls::CompanionZetaButtonUp() {}

}  // namespace game
