// The ending of the main track. When its object touches "Door", the scene's texts fade away, the
// sixteen end lines appear one by one in a text that follows the cat, a beam rises from the cat,
// "lol youre ded" is let loose, a sound plays, the screen goes black, the main counter is set to
// the last level and saved, and the credits load. A body of the cat touching its object starts
// the scene over.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace eng {
class SpriteRenderer;
class BoxCollider2D;
namespace ui {
class Text;
}
}  // namespace eng

namespace game {

class FinalLevel final : public eng::Behaviour {
public:
    bool finalLevelingStuff = false;  // the ending has started; a second start ends at once
    eng::Ref<eng::SpriteRenderer> companionSprite;
    eng::Ref<eng::BoxCollider2D> companionCollider;
    eng::Ref<eng::Object> liquid0;
    eng::Ref<eng::ui::Text> text1, text2, text3, text4, text5, text6, text7, text8, text9, text10, text11;
    eng::Ref<eng::ui::Text> textEnd;
    eng::Ref<eng::Object> textEndTransform;  // the end text's object; follows the cat's x
    std::string playerEndBeam;               // template of the beam

    static inline float waitTime = 1.2f;  // hold after each end line and pause after it
    static void resetClassWide() { waitTime = 1.2f; }

    static constexpr int kEndLineCount = 16;
    static const std::array<std::string_view, kEndLineCount>& endLines();

    static void describe(eng::TypeBuilder<FinalLevel>& t);
    void onStart() override;
    void onFrame() override;
    void onContactBegin(const eng::Collision& c) override;
    void touched(eng::Object& other);

    eng::Sequence FinalLevelShit();

private:
    std::array<eng::ui::Text*, 11> texts() const;
};

}  // namespace game
