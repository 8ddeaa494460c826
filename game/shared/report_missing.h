// The one way a behaviour treats a scene object it needs and did not find: one error line naming
// the object, then the behaviour skips the work that needed it.
#pragma once

#include <string_view>

namespace eng {
class Component;
}

namespace game {

void reportMissing(const eng::Component& who, std::string_view objectName);

}  // namespace game
