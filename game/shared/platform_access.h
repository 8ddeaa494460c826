// The platform module of the engine a behaviour runs in; a missing module is a failure of the
// calling callback (logged by the engine's exception boundary), never a crash.
#pragma once

#include <stdexcept>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/platform/platform.h"

namespace game {

inline eng::Platform& platformOf(eng::Engine& e) {
    if (auto* p = e.module<eng::Platform>()) return *p;
    throw std::runtime_error("The platform layer is not installed.");
}

// The component T on the active object of that name, or null.
template <class T>
T* findComponent(eng::Engine& e, std::string_view objectName) {
    eng::Object* o = e.find(objectName);
    return o ? o->getComponent<T>() : nullptr;
}

}  // namespace game
