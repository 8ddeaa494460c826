// Whether a scene already holds another object of a name (the pack music objects keep one copy).
#pragma once

#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace game {

// Whether an active object of that name other than `self` exists.
bool anotherNamed(eng::Engine& e, const eng::Object& self, std::string_view name);

}  // namespace game
