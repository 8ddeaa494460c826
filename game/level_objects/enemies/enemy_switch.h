// The direction sensor of a walking enemy: a trigger that turns its enemy when it overlaps a wall,
// a floor or a spike. One object turns the enemy once, until another object has overlapped the
// sensor in between.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class EnemySwitch final : public eng::Behaviour {
public:
    static constexpr const char* enemyTypeNotValid = "Enemy type not specified or valid.";

    eng::Ref<eng::Object> enemy;
    bool enemyIsParent = false;
    bool basic = false;                  // the served enemy is a walking enemy
    eng::Ref<eng::Object> lastCollision; // the last object seen overlapping

    void onStart() override;
    void onTriggerStay(eng::Collider& other) override;

    static void describe(eng::TypeBuilder<EnemySwitch>& t);
};

}  // namespace game
