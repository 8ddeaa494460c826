// The three credits scenes ("Credits", "LP1 Credits", "LP2 Credits"): the credits roll for 30 s,
// the music fades, each scene plays its closing, and "Main Menu" follows. The main credits leave
// "ShowUnlockMessage" for the menu; the reset pack's credits end with five epilogue lines.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/engine.h"

namespace eng {
class AudioSource;
namespace ui {
class Text;
class Image;
}  // namespace ui
}  // namespace eng

namespace game {

class CreditsScript final : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> music;      // on "Canvas"
    eng::Ref<eng::Object> thankYou;        // "Thank You"
    eng::Ref<eng::ui::Text> thankYouText;  // its text: the closing words, then the epilogue
    eng::Ref<eng::ui::Text> subTitle;      // "Sub Title"
    eng::Ref<eng::Object> cute;            // "Cute" (main credits only)
    eng::Ref<eng::ui::Image> cuteImage;
    bool isMainGame = true;   // the scene is "Credits"
    bool resetPack = false;   // the scene is "LP2 Credits"

    static constexpr float kRollSeconds = 30.0f;
    static constexpr float kCuteBound = -2885.15f;
    static constexpr float kCuteTarget = -2885.0f;
    static constexpr int kEpilogueLines = 5;
    static const std::array<std::string_view, kEpilogueLines>& epilogue();

    static void describe(eng::TypeBuilder<CreditsScript>& t);
    void onStart() override;

private:
    eng::Sequence SubTitleIn();
    eng::Sequence Roll();
    eng::Sequence ThankYouOut();
};

}  // namespace game
