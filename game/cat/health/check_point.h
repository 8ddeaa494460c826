// The level's checkpoint trigger: reaching it refills the cat's health and marks the checkpoint as
// reached, so a later death respawns the cat at the object "Checkpoint".
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class CheckPoint final : public eng::Behaviour {
public:
    // A checkpoint has been reached. Class-wide: it outlives the scene and is cleared only when a
    // checkpoint starts.
    static inline bool checkpointGet = false;

    void onStart() override;
    void onTriggerBegin(eng::Collider& other) override;

    static void describe(eng::TypeBuilder<CheckPoint>&) {}
    static void resetClassWide() { checkpointGet = false; }
};

}  // namespace game
