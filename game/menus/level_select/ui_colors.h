// The colours of the level select, the second behaviour on "Level Select Canvas": room, world
// and pack buttons and the three "Primary Color" sprites take the primary colour of what is
// being chosen, the list backgrounds and the menu camera's background the secondary one. Every
// physics step while the canvas is active each graphic closes a fraction `fadeSpeed` of the way
// to its target; leaving the level select fades them quickly back to where they started. Its
// start-up hides the canvas, which the main menu's sequences show and hide from then on.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace eng {
class SpriteRenderer;
}
namespace eng::ui {
class Image;
}

namespace game {

class UIColors final : public eng::Behaviour {
public:
    // Class-wide: the fraction of the remaining distance one step covers (0.015, or 0.6 while
    // fading back); rewritten at the end of every step, so a change holds from the next one.
    static inline float fadeSpeed = 0.015f;

    bool changeBackgroundColor = false;  // the camera heads for the secondary colour (else black)
    bool fadeToDefault = false;          // the targets are the start colours
    eng::Color currentColor{0, 0, 0, 0}, currentColorSecondary{0, 0, 0, 0};
    eng::Color startColor{0, 0, 0, 0};  // taken from "Primary Color 1" at start-up
    eng::Color startColorSecondary{0, 0, 0, 0};

    // The pair of each main world and of both packs.
    std::array<eng::Color, 9> levelColor, levelColorSecondary;
    eng::Color packColor1{0.176f, 0.176f, 0.176f, 1.0f};
    eng::Color packColor1Secondary{0.353f, 0.353f, 0.353f, 1.0f};

    eng::Ref<eng::Object> mainCamera;
    eng::Ref<eng::Object> levelSelectCanvas;
    std::array<eng::Ref<eng::ui::Image>, 10> levelImage, levelCompanionImage, levelResetImage;
    std::array<eng::Ref<eng::ui::Image>, 9> worldImage;
    std::array<eng::Ref<eng::ui::Image>, 3> worldCompanionImage;
    eng::Ref<eng::ui::Image> worldSelectBackground, worldSelectBackgroundCompanion, worldSelectBackgroundReset,
        packSelectBackground;
    eng::Ref<eng::ui::Image> levelPack0ButtonImage, levelPack1ButtonImage, levelPack2ButtonImage;
    eng::Ref<eng::SpriteRenderer> pC1, pC2, pC3;

    UIColors();

    void onStart() override;
    void onStep() override;  // one fade step

    static void describe(eng::TypeBuilder<UIColors>& t);
    static void resetClassWide() { fadeSpeed = 0.015f; }
};

}  // namespace game
