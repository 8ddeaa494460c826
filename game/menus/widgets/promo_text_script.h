// A caption for promotional captures: the number keys 1..8 of the main row make it read
// "90 levels", the key 9 "A cat", each resetting the scale of `t` to (0.5, 0.5, 1); every
// physics step the scale grows by `speed` on x and y.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace game {

class PromoTextScript final : public eng::Behaviour {
public:
    eng::Ref<eng::Object> t;  // the object whose scale the caption uses
    float speed = 0.0f;       // growth of the scale per physics step

    void onFrame() override;
    void onStep() override;

    static void describe(eng::TypeBuilder<PromoTextScript>& t);

private:
    void show(const char* caption);
};

}  // namespace game
