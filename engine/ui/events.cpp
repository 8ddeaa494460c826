/*
 * Turns move directions and pointer events into readable text, with one value per line for a
 * pointer event.
 */
#include "engine/ui/events.h"

#include <cstdio>

#include "engine/core/object.h"

namespace eng::ui {

const char* moveDirectionName(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left: return "Left";
        case MoveDirection::Up: return "Up";
        case MoveDirection::Right: return "Right";
        case MoveDirection::Down: return "Down";
        default: return "None";
    }
}

std::string PointerEvent::toString() const {
    char buf[200];
    // Only the numbers and flags go through the fixed buffer; object names can be of any length
    // and are appended to the string afterwards.
    std::snprintf(buf, sizeof buf, "position: (%.1f, %.1f)\ndelta: (%.1f, %.1f)\npressPosition: (%.1f, %.1f)\nbutton: %d\ndragging: %s\n",
                  position.x, position.y, delta.x, delta.y, pressPosition.x, pressPosition.y, button,
                  dragging ? "True" : "False");
    std::string s = buf;
    s += "pressed: " + (pressed ? pressed->name() : std::string("none")) + "\n";
    s += "hit: " + (hit ? hit->name() : std::string("none")) + "\n";
    return s;
}

}  // namespace eng::ui
