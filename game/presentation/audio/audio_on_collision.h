// Plays its object's sound when another body starts touching its collider (not a trigger overlap),
// optionally only for the cat's bodies.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/physics/collision.h"

namespace game {

class AudioOnCollision final : public eng::Behaviour {
public:
    bool collisionNeedsToBePlayer = false;

    void onContactBegin(const eng::Collision& c) override;
    static void describe(eng::TypeBuilder<AudioOnCollision>& t);
};

}  // namespace game
