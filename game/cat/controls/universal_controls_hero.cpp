// The companion pack's hero block "Real Companion": its branches of the movement handlers and of
// the frame routine, and its three abilities, which `levelPack1Primary` picks for the jump input.
// Each of them does nothing while the scene has no live hero block.
#include "game/cat/companions/real_companion.h"
#include "game/cat/controls/universal_controls.h"

namespace game {

namespace {

RealCompanion* heroOf(const eng::Ref<eng::Object>& o) {
    eng::Object* obj = o.get();
    return obj ? obj->getComponent<RealCompanion>() : nullptr;
}

}  // namespace

void UniversalControls::heroLeft() {
    if (RealCompanion* h = heroOf(realCompanion)) h->goLeft = true;
}
void UniversalControls::heroRight() {
    if (RealCompanion* h = heroOf(realCompanion)) h->goRight = true;
}
void UniversalControls::heroLeftUp() {
    if (RealCompanion* h = heroOf(realCompanion)) h->goLeft = false;
}
void UniversalControls::heroRightUp() {
    if (RealCompanion* h = heroOf(realCompanion)) h->goRight = false;
}

// The keyboard and the axis: the later direction wins, so both held give right.
void UniversalControls::heroLeftStep() {
    if (RealCompanion* h = heroOf(realCompanion)) {
        h->goLeft = true;
        h->goRight = false;
    }
}
void UniversalControls::heroRightStep() {
    if (RealCompanion* h = heroOf(realCompanion)) {
        h->goRight = true;
        h->goLeft = false;
    }
}
void UniversalControls::heroReleaseStep() {
    if (RealCompanion* h = heroOf(realCompanion)) {
        h->goLeft = false;
        h->goRight = false;
    }
}

void UniversalControls::LevelPack1PrimaryButton() {}

void UniversalControls::LevelPack1PrimaryButtonDown() {
    switch (levelPack1Primary) {
        case 0: CompanionBoostButton(); break;
        case 1: CompanionJumpButton(); break;
        case 2: CompanionZetaButton(); break;
        default: break;
    }
}

void UniversalControls::LevelPack1PrimaryButtonUp() {
    if (levelPack1Primary == 2) CompanionZetaButtonUp();
}

// The boost and the jump run on the dispatcher, so they outlive nothing but the level.
void UniversalControls::CompanionBoostButton() {
    if (!controlAllowed || catIsPlayer) return;
    if (RealCompanion* h = heroOf(realCompanion)) startSequence(h->Boost());
}

void UniversalControls::CompanionJumpButton() {
    if (!controlAllowed || catIsPlayer) return;
    if (RealCompanion* h = heroOf(realCompanion)) startSequence(h->Jump());
}

void UniversalControls::CompanionZetaButton() {
    if (!controlAllowed || catIsPlayer) return;
    if (RealCompanion* h = heroOf(realCompanion)) h->zeta = 1;
}

void UniversalControls::CompanionZetaButtonUp() {
    if (!controlAllowed || catIsPlayer) return;
    if (RealCompanion* h = heroOf(realCompanion)) h->zeta = 0;
}

}  // namespace game
