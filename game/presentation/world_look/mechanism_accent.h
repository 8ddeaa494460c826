// Colours its own sprite with the accent of the scene's world when the scene starts: the one
// colour the mechanisms of a world (pads, boosters, lifts, vanishing floors, crushers, magnets,
// black holes) share, which neither that world's ground nor any hazard uses. The sprite's alpha
// stays its own (a vanishing floor fades by it). Outside the worlds and packs nothing changes.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace game {

class MechanismAccent final : public eng::Behaviour {
public:
    // The accent of a scene's world: worlds 1..9, the companion pack, the reset pack by the world
    // of its level's number (as the tint); nullopt elsewhere.
    static std::optional<eng::Color> accentFor(std::string_view scene);

    void onStart() override;
    static void describe(eng::TypeBuilder<MechanismAccent>&) {}
};

}  // namespace game
