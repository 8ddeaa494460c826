// Which of the cat's three switchable abilities a scene allows, by its name.
#pragma once

#include <string_view>

namespace game {

struct Abilities {
    bool steam = true;
    bool switchControl = true;
    bool summon = true;
    bool operator==(const Abilities&) const = default;
};

// The abilities of the scene `sceneName`. Only "W4L1" depends on something else: its switch stays
// off while the cinematic trigger "Steam Ring" still carries its box collider. Every scene not in
// the table (pack levels, test scenes) allows all three.
Abilities abilitiesFor(std::string_view sceneName, bool steamRingHasBoxCollider);

}  // namespace game
