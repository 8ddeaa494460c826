// The bounce pad: an area whose push is the area effector the scene sets up. With
// `oneCollisionOnly` the push is off while the companion is inside, so it is not thrown about.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class BouncyStuff final : public eng::Behaviour {
public:
    bool oneCollisionOnly = true;

    void onStart() override;
    void onTriggerStay(eng::Collider& other) override;
    void onTriggerEnd(eng::Collider& other) override;

    static void describe(eng::TypeBuilder<BouncyStuff>& t);

private:
    void setPush(bool on);
};

}  // namespace game
