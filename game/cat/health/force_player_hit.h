// On a hazard: the cat's damage rule seen from the hazard's side. A solid contact with one of the
// cat's bodies costs the cat one point while it is vulnerable.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/collision.h"

namespace game {

class ForcePlayerHit final : public eng::Behaviour {
public:
    bool playerIsHere = true;  // replaced at start by whether the scene has an object "Player"

    void onStart() override;
    void onContactBegin(const eng::Collision& c) override;

    static void describe(eng::TypeBuilder<ForcePlayerHit>& t) { t.field("playerIsHere", &ForcePlayerHit::playerIsHere); }
};

}  // namespace game
