#include "game/level_objects/buttons/exploding_wall.h"

#include "engine/core/engine.h"
#include "game/cat/controls/universal_controls.h"
#include "game/shared/names.h"

namespace game {

void ExplodingWall::onContactBegin(const eng::Collision& c) {
    if (c.otherTag != tags::kPlayerBombExplosion) return;
    // The jump lock is hosted on the wall, which goes in this same frame, so it never runs to its
    // end: the wall's removal leaves the cat's jump permissions as they are.
    if (eng::Object* canvas = engine().find(names::kCanvas))
        if (auto* controls = canvas->getComponent<UniversalControls>()) startSequence(controls->DisableJump());
    engine().destroy(object());
}

}  // namespace game
