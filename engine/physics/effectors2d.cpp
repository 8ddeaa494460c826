/*
 * Registers each area effector in the physics world's list while it is attached, so that the step
 * can find it and apply its force.
 */
#include "engine/physics/effectors2d.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/world_internal.h"

namespace eng {

void AreaEffector2D::onAttached() {
    physics_ = &Physics2D::of(engine());
    physics_->world().effectors.push_back(this);
}

void AreaEffector2D::onDetaching() {
    if (!physics_) return;
    auto& v = physics_->world().effectors;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    physics_ = nullptr;
}

}  // namespace eng
