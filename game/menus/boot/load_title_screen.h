// A loader that loads the scene "Title Screen" in the background and lets it start only when
// the Space key goes down once the load waits for activation, logging the progress each frame.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/core/sequence.h"

namespace game {

class LoadTitleScreen final : public eng::Behaviour {
public:
    void onStart() override;
    eng::Sequence Load();

    static void describe(eng::TypeBuilder<LoadTitleScreen>&) {}
};

}  // namespace game
