/*
 * Turns move events into a decaying scroll speed and adds it to the normalised position each
 * frame. Clicks and drags select the view through the event system.
 */
#include "game/menus/widgets/move_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/event_system.h"

namespace game {

void MoveScrollRect::onMove(eng::ui::MoveEvent& e) {
    // The added 0.1 gets a resting view going: from 0, two moves of 1 without decay give 0.1, then
    // 0.3. A move of -1 then gives -0.1.
    xSpeed += e.vector.x * (std::fabs(xSpeed) + 0.1f);
    ySpeed += e.vector.y * (std::fabs(ySpeed) + 0.1f);
}

void MoveScrollRect::onFrame() {
    const eng::Vec2 now = normalizedPosition();
    hPos = now.x + xSpeed * speedMultiplier;
    vPos = now.y + ySpeed * speedMultiplier;
    xSpeed *= 0.9f;
    ySpeed *= 0.9f;
    // Other movement types may pass beyond the range 0 to 1.
    if (movementType == eng::ui::MovementType::Clamped) {
        hPos = std::clamp(hPos, 0.0f, 1.0f);
        vPos = std::clamp(vPos, 0.0f, 1.0f);
    }
    // A view that did not move is not written to, for example one held at its edge by the clamp.
    if (hPos != now.x || vPos != now.y) setNormalizedPosition({hPos, vPos});
}

void MoveScrollRect::selectView() {
    if (auto* events = eng::ui::EventSystem::find(engine())) events->setSelected(&object());
}

void MoveScrollRect::onPointerClick(eng::ui::PointerEvent& e) {
    if (logClicks) eng::log::info(e.toString());
    selectView();
}

void MoveScrollRect::onBeginDrag(eng::ui::PointerEvent& e) {
    selectView();
    ScrollView::onBeginDrag(e);
}

void MoveScrollRect::describe(eng::TypeBuilder<MoveScrollRect>& t) {
    t.field("content", &MoveScrollRect::content);
    t.field("viewport", &MoveScrollRect::viewport);
    t.field("horizontal", &MoveScrollRect::horizontal);
    t.field("vertical", &MoveScrollRect::vertical);
    t.field("elasticity", &MoveScrollRect::elasticity);
    t.field("movementType", &MoveScrollRect::movementType);
    t.field("xSpeed", &MoveScrollRect::xSpeed);
    t.field("ySpeed", &MoveScrollRect::ySpeed);
    t.field("logClicks", &MoveScrollRect::logClicks);
}

}  // namespace game
