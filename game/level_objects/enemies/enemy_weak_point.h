// The weak point of a walking enemy: a collider on a child of the enemy, tagged "Weak Point",
// without a body of its own. A cat body touching it starts the enemy's death.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class EnemyWeakPoint final : public eng::Behaviour {
public:
    eng::Ref<eng::Object> enemy;  // the walking enemy this weak point belongs to
    bool enemyIsParent = false;   // the enemy is the parent object

    void onStart() override;
    void onContactBegin(const eng::Collision& c) override;

    static void describe(eng::TypeBuilder<EnemyWeakPoint>& t);
};

}  // namespace game
