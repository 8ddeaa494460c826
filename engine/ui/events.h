// UI event data and the handler interfaces a component implements to receive them.
// The event system delivers an event to the first object, from the target up through its
// parents, that has an active handler of that kind, and there to each such component.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace eng {
class Object;
}

namespace eng::ui {

enum class MoveDirection { None, Left, Up, Right, Down };
const char* moveDirectionName(MoveDirection d);

struct MoveEvent {
    MoveDirection direction = MoveDirection::None;
    Vec2 vector{};  // the stick or keys that produced it, each axis -1..1
};

struct PointerEvent {
    Vec2 position{};       // window pixels, origin at the bottom left, y up
    Vec2 delta{};          // movement since the previous frame, in pixels
    Vec2 pressPosition{};  // where the press began
    int button = 0;        // 0 left, 1 right, 2 middle
    bool dragging = false;
    Object* pressed = nullptr;  // the object that received the press, when known
    Object* hit = nullptr;      // the topmost object under the pointer, when any
    std::string toString() const;
};

struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEvent& e) = 0;
};
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEvent& e) = 0;
};
// A press and a release on the same object.
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEvent& e) = 0;
};
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void onBeginDrag(PointerEvent&) {}
    virtual void onDrag(PointerEvent& e) = 0;
    virtual void onEndDrag(PointerEvent&) {}
};
struct MoveHandler {
    virtual ~MoveHandler() = default;
    virtual void onMove(MoveEvent& e) = 0;
};
struct SubmitHandler {
    virtual ~SubmitHandler() = default;
    virtual void onSubmit() = 0;
};
struct CancelHandler {
    virtual ~CancelHandler() = default;
    virtual void onCancel() = 0;
};
struct SelectHandler {
    virtual ~SelectHandler() = default;
    virtual void onSelect() {}
    virtual void onDeselect() {}
};

}  // namespace eng::ui
