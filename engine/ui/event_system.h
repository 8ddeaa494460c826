// The event system: the selected object, and the delivery of pointer, move, submit and cancel
// events. Scenes put it on the object "EventSystem". With navigation events off, move, submit
// and cancel are not sent; pointer events still are.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/ui/events.h"
#include "engine/ui/ui_input.h"

namespace eng::ui {

class UiModule;

class EventSystem : public Behaviour {
public:
    bool sendNavigationEvents = true;
    float repeatDelay = 0.5f;  // real seconds before a held direction repeats
    float repeatRate = 0.1f;   // real seconds between repeats
    float deadZone = 0.5f;     // of the move axis
    float dragThreshold = 10.0f;  // pixels
    Ref<Object> firstSelected;  // selected when the event system starts

    Object* selected() const { return selected_.get(); }
    // Selects `o` (null clears). A control on `o` that cannot take the focus refuses: false.
    bool setSelected(Object* o);

    // One frame of events; the UI module calls it in the UI events step.
    void process(const UiInputFrame& in, UiModule& ui);

    // The current event system of this engine (the latest enabled one), or null.
    static EventSystem* find(Engine& e);

    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    static void describe(TypeBuilder<EventSystem>& t);

private:
    void processPointer(const UiInputFrame& in, UiModule& ui);
    void processNavigation(const UiInputFrame& in);
    Ref<Object> selected_;
    MoveDirection heldDirection_ = MoveDirection::None;
    double nextRepeat_ = 0.0;
    Ref<Object> upTarget_, clickTarget_, dragTarget_;
    bool pointerWasHeld_ = false;
    bool dragging_ = false;
    Vec2 pressPosition_{}, lastPointer_{};
};

MoveDirection moveDirectionOf(Vec2 move, float deadZone);

// The first object from `o` up through its parents holding an active, enabled component of
// kind H; null when there is none.
template <class H>
Object* handlerObject(Object* o);
// Calls fn on every such component of that object, inside the exception boundary; returns it.
template <class H, class F>
Object* sendEvent(Object* o, const char* what, F&& fn);

bool handlerUsable(const Component& c);

}  // namespace eng::ui

#include "engine/core/engine.h"

namespace eng::ui {

template <class H>
Object* handlerObject(Object* o) {
    for (; o; o = o->parent()) {
        if (!o->activeInHierarchy()) continue;
        for (auto& c : o->components())
            if (dynamic_cast<H*>(c.get()) && handlerUsable(*c)) return o;
    }
    return nullptr;
}

template <class H, class F>
Object* sendEvent(Object* o, const char* what, F&& fn) {
    Object* target = handlerObject<H>(o);
    if (!target) return nullptr;
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->components())
        if (dynamic_cast<H*>(c.get()) && handlerUsable(*c)) handlers.emplace_back(c.get());
    for (auto& r : handlers)
        if (Component* c = r.get())
            if (handlerUsable(*c)) c->engine().guarded(c, what, [&] { fn(*dynamic_cast<H*>(c)); });
    return target;
}

}  // namespace eng::ui
