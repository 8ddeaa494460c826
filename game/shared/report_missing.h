// The one way game code treats a scene object it needs and did not find: one error line naming
// the object (and the component it lacks, when the object is there), then the work that needed it
// is skipped. Never an exception.
#pragma once

#include <string_view>

namespace eng {
class Component;
}

namespace game {

// "<Type> on "<object>": the scene has no object "<name>"." or, with `component`,
// "<Type> on "<object>": the object "<name>" has no <component>."
void reportMissing(const eng::Component& who, std::string_view objectName, std::string_view component = {});
// The same for work outside a behaviour; `who` names it ("SaveDataWriter").
void reportMissing(std::string_view who, std::string_view objectName, std::string_view component = {});

}  // namespace game
