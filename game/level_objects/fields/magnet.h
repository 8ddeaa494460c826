// The magnet: a loose object that drives itself at full force toward the cat's lead body, on both
// axes, while that body is inside its trigger.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class Magnet final : public eng::Behaviour {
public:
    static constexpr float force = 12.0f;
    static inline eng::Ref<eng::Object> player;  // the lead body, shared by all magnets

    bool moveAllowed = false;

    void onStart() override;
    void onStep() override;
    void onTriggerStay(eng::Collider& other) override;
    void onTriggerEnd(eng::Collider& other) override;

    static void describe(eng::TypeBuilder<Magnet>& t);
    static void resetClassWide() { player = nullptr; }
};

}  // namespace game
