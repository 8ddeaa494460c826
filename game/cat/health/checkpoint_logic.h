// A trigger that puts the movable puzzle pieces of a few levels back in place when the cat
// reaches it, so a respawn at the checkpoint finds them where the level needs them.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace game {

class CheckpointLogic final : public eng::Behaviour {
public:
    void onTriggerBegin(eng::Collider& other) override;

    // The rotation a turning floor is put back to: its rotation with the z component replaced by
    // 122, normalised (about 179.06 degrees about z from no rotation).
    static eng::Quat restoredFloorRotation(eng::Quat current);

    // The objects the trigger looks up by name in that scene (none where it does nothing).
    static std::vector<std::string_view> objectsLookedUpIn(std::string_view scene);

    static void describe(eng::TypeBuilder<CheckpointLogic>&) {}
};

}  // namespace game
