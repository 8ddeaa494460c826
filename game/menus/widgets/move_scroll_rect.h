// A scroll view that keyboard and controller moves drive: each move in the direction of the
// current speed roughly doubles it, a move against it turns it round; every frame the view moves
// by the speed and the speed decays by a tenth. A click or a drag makes the view the selected
// object, so the moves that follow reach it. With `logClicks` a click is written to the log first.
#pragma once

#include "engine/ui/scroll_view.h"

namespace game {

class MoveScrollRect final : public eng::ui::ScrollView {
public:
    static inline float speedMultiplier = 0.1f;

    float xSpeed = 0.0f, ySpeed = 0.0f;  // the scroll speed on each axis
    float hPos = 0.0f, vPos = 0.0f;      // the normalised position worked out this frame
    bool logClicks = false;

    void onMove(eng::ui::MoveEvent& e) override;
    void onPointerClick(eng::ui::PointerEvent& e) override;
    void onBeginDrag(eng::ui::PointerEvent& e) override;
    void onFrame() override;

    static void describe(eng::TypeBuilder<MoveScrollRect>& t);
    static void resetClassWide() { speedMultiplier = 0.1f; }

private:
    void selectView();
};

}  // namespace game
