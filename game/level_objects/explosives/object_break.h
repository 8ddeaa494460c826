// The breakable box: a hard hit or a hazard breaks it; it then stops being solid, freezes, turns
// white and transparent, shrinks and is removed 2 s later. In the unbreakable levels the behaviour
// removes itself at start and the box is a plain physics object.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

class ObjectBreak final : public eng::Behaviour {
public:
    static constexpr float fadeSpeed = 0.05f;    // alpha lost per step; twice this is added to r, g, b
    static constexpr float shrinkSpeed = 0.2f;   // share of the local scale lost per step
    static constexpr float kSmallBoxBreakForce = 10.0f;
    static constexpr int kBrokenLayer = 30;
    static constexpr float kBreakTime = 2.0f;

    float breakForce = 14.0f;  // the relative speed a contact must exceed
    bool fadeColor = false;
    bool shrink = false;

    // The levels in which boxes never break.
    static bool unbreakableScene(std::string_view scene);

    eng::Sequence BreakObject();

    void onStart() override;
    void onStep() override;
    void onContactBegin(const eng::Collision& c) override;

    static void describe(eng::TypeBuilder<ObjectBreak>& t);
};

}  // namespace game
