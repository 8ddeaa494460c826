// The Z block: moves back out of the play plane (shrinking, not solid, behind, fading toward
// `fadeToColor`) and forward into it again (growing, then solid and in front), in an endless loop.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace game {

class ZBlock final : public eng::Behaviour {
public:
    static constexpr float stillTime = 3.0f;      // pause at the end of each phase, seconds
    static constexpr float fadeSpeed = 0.02f;     // colour blend factor per physics step
    static constexpr float fadeWaitTime = 0.05f;  // pause between scale steps, seconds
    static constexpr float shrinkSpeed = 0.1f;    // scale change per step, in x and in y
    static constexpr int kScaleSteps = 50;
    static constexpr int kBackOrder = -4;   // sorting order while back
    static constexpr int kFrontOrder = 2;   // sorting order while forward

    bool goingBack = true;  // the next loop is a back phase
    float startUpTime = 0.0f;
    eng::Color defaultColor = eng::Color::white();  // approached while forward
    eng::Color fadeToColor = eng::Color::white();   // approached while back

    eng::Sequence StartLoop();
    eng::Sequence Loop();
    void LoopAgain();

    void onStart() override;
    void onStep() override;

    static void describe(eng::TypeBuilder<ZBlock>& t);

private:
    void setSolid(bool on);
    void setEmission(bool on);
    void setSortingOrder(int order);
    void addScale(float d);
};

}  // namespace game
