// Links the cat's shared colour to the blob effect: at start the material of "Color Lerper"'s
// sprite turns opaque white and becomes the cut-out material of the "Metaball Camera" effect,
// so every later colour step recolours the blob.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class PlayerMetaballColorSetup final : public eng::Behaviour {
public:
    void onStart() override;
    static void describe(eng::TypeBuilder<PlayerMetaballColorSetup>&) {}
};

}  // namespace game
