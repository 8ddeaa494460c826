/*
 * Turns a frame of input into calls on handler components: pointer events first, then move, submit
 * and cancel for the selected object. The pointer path picks its targets at the press and keeps
 * them until the release, as Refs because handlers may destroy objects in between. The navigation
 * path reads the selection again after each event, since a handler may change it. Event systems
 * report to the UI module when enabled or disabled, and find() asks that module for the current
 * one.
 */
#include "engine/ui/event_system.h"

#include <cmath>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_module.h"

namespace eng::ui {

bool handlerUsable(const Component& c) {
    if (c.removalPending()) return false;
    // Only a Behaviour is asked whether it is enabled; for other components the activity of the
    // object decides.
    if (auto* b = dynamic_cast<const Behaviour*>(&c)) return b->isActiveAndEnabled();
    return c.object().activeInHierarchy();
}

// Each axis is tested against the dead zone, then the larger one wins and a tie goes to the
// horizontal. With a dead zone of 0.5, (0.6, -0.8) gives Down and (0.7, 0.7) gives Right.
MoveDirection moveDirectionOf(Vec2 m, float deadZone) {
    if (!std::isfinite(m.x) || !std::isfinite(m.y)) return MoveDirection::None;
    if (std::fabs(m.x) < deadZone && std::fabs(m.y) < deadZone) return MoveDirection::None;
    if (std::fabs(m.x) >= std::fabs(m.y)) return m.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return m.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

EventSystem* EventSystem::find(Engine& e) {
    UiModule* m = e.module<UiModule>();
    return m ? m->eventSystem() : nullptr;
}

void EventSystem::onEnable() {
    if (UiModule* m = engine().module<UiModule>()) m->eventSystemEnabled(*this, true);
}

void EventSystem::onDisable() {
    if (UiModule* m = engine().module<UiModule>()) m->eventSystemEnabled(*this, false);
}

void EventSystem::onStart() {
    // A selection made before the start takes precedence over firstSelected.
    if (!selected_ && firstSelected) setSelected(firstSelected.get());
}

bool EventSystem::setSelected(Object* o) {
    if (o == selected_.get()) return true;
    if (o)
        if (auto* s = o->getComponent<Selectable>(); s && !s->canTakeFocus()) return false;
    Ref<Object> previous = selected_;
    // Changed before the handlers run, so selected() already gives the new object inside
    // onDeselect.
    selected_ = Ref<Object>(o);
    if (Object* p = previous.get()) sendEvent<SelectHandler>(p, "onDeselect", [](SelectHandler& h) { h.onDeselect(); });
    if (o && o->activeInHierarchy())
        for (auto& c : o->components())
            if (auto* h = dynamic_cast<SelectHandler*>(c.get()); h && handlerUsable(*c))
                engine().guarded(c.get(), "onSelect", [&] { h->onSelect(); });
    return true;
}

void EventSystem::process(const UiInputFrame& in, UiModule& ui) {
    processPointer(in, ui);
    processNavigation(in);
}

void EventSystem::processPointer(const UiInputFrame& in, UiModule& ui) {
    PointerEvent ev;
    ev.position = in.pointer;
    ev.delta = in.pointer - lastPointer_;
    ev.pressPosition = pressPosition_;
    // One raycast serves the whole frame. Without a pointer the hit is null, so a press finds no
    // targets and a release makes no click.
    ev.hit = in.pointerPresent ? ui.raycastLaidOut(in.pointer) : nullptr;
    ev.dragging = dragging_;
    lastPointer_ = in.pointer;

    // Press, drag and release are handled in this order, so a press and release within one frame
    // still make a click.
    if (in.pointerPressed) {
        pressPosition_ = ev.pressPosition = in.pointer;
        Object* down = sendEvent<PointerDownHandler>(ev.hit, "onPointerDown", [&](PointerDownHandler& h) { h.onPointerDown(ev); });
        Object* click = handlerObject<PointerClickHandler>(ev.hit);
        // Without a press handler, the object that would take the click gets onPointerUp.
        upTarget_ = Ref<Object>(down ? down : click);
        clickTarget_ = Ref<Object>(click);
        dragTarget_ = Ref<Object>(handlerObject<DragHandler>(ev.hit));
        dragging_ = false;
        pointerWasHeld_ = true;
    }
    // Since pointerWasHeld_ is set only by a press handled here, a hold or release without one is
    // ignored.
    if (in.pointerHeld && pointerWasHeld_ && dragTarget_) {
        ev.pressed = upTarget_.get();
        // With a threshold of 10, a press that strays 9 pixels is still a click.
        if (!dragging_ && Vec2::distance(in.pointer, pressPosition_) >= dragThreshold) {
            dragging_ = ev.dragging = true;
            sendEvent<DragHandler>(dragTarget_.get(), "onBeginDrag", [&](DragHandler& h) { h.onBeginDrag(ev); });
            // A drag that another object takes over is no longer a click.
            if (dragTarget_.get() != clickTarget_.get()) clickTarget_.reset();
        }
        if (dragging_ && (ev.delta.x != 0 || ev.delta.y != 0))
            sendEvent<DragHandler>(dragTarget_.get(), "onDrag", [&](DragHandler& h) { h.onDrag(ev); });
    }
    if (in.pointerReleased && pointerWasHeld_) {
        ev.pressed = upTarget_.get();
        if (Object* up = upTarget_.get())
            sendEvent<PointerUpHandler>(up, "onPointerUp", [&](PointerUpHandler& h) { h.onPointerUp(ev); });
        // Read only after onPointerUp, whose handler may have removed the object.
        Object* click = clickTarget_.get();
        // Handler objects are compared, not hits: a press on a button's label and a release on its
        // background still click the button.
        if (click && handlerObject<PointerClickHandler>(ev.hit) == click)
            sendEvent<PointerClickHandler>(click, "onPointerClick", [&](PointerClickHandler& h) { h.onPointerClick(ev); });
        if (dragging_)
            if (Object* d = dragTarget_.get())
                sendEvent<DragHandler>(d, "onEndDrag", [&](DragHandler& h) { h.onEndDrag(ev); });
        upTarget_.reset();
        clickTarget_.reset();
        dragTarget_.reset();
        dragging_ = false;
        pointerWasHeld_ = false;
    }
}

void EventSystem::processNavigation(const UiInputFrame& in) {
    if (!sendNavigationEvents) {
        // Forgetting the direction makes one that is still held count as new, and fire at once,
        // when events are turned on again.
        heldDirection_ = MoveDirection::None;
        return;
    }
    double now = engine().time().realTimeExact();
    MoveDirection dir = moveDirectionOf(in.move, deadZone);
    bool fire = false;
    if (dir == MoveDirection::None) {
        heldDirection_ = MoveDirection::None;
    } else if (dir != heldDirection_) {
        fire = true;
        heldDirection_ = dir;
        nextRepeat_ = now + repeatDelay;
    } else if (now + 1e-7 >= nextRepeat_) {
        fire = true;
        // Counting from the due time, not from now, keeps frame times from slowing the rate. With
        // the default delays, a direction held from 0 s fires at about 0, 0.5, 0.6 and 0.7 s.
        nextRepeat_ += repeatRate;
        if (nextRepeat_ <= now) nextRepeat_ = now + repeatRate;  // no bursts after a long frame
    }
    Object* sel = selected_.get();
    // The repeat timing above runs even with nothing selected, so an object selected while a
    // direction is held gets the next repeat, not a first move.
    if (!sel || !sel->activeInHierarchy()) return;
    if (fire) {
        MoveEvent e{dir, in.move};
        sendEvent<MoveHandler>(sel, "onMove", [&](MoveHandler& h) { h.onMove(e); });
        sel = selected_.get();  // the move may have changed it
    }
    if (in.submit && sel) sendEvent<SubmitHandler>(sel, "onSubmit", [](SubmitHandler& h) { h.onSubmit(); });
    sel = selected_.get();
    if (in.cancel && sel) sendEvent<CancelHandler>(sel, "onCancel", [](CancelHandler& h) { h.onCancel(); });
}

void EventSystem::describe(TypeBuilder<EventSystem>& t) {
    t.field("sendNavigationEvents", &EventSystem::sendNavigationEvents);
    t.field("repeatDelay", &EventSystem::repeatDelay);
    t.field("repeatRate", &EventSystem::repeatRate);
    t.field("firstSelected", &EventSystem::firstSelected);
}

}  // namespace eng::ui
