// The key-mapping screen's behaviour. Nothing in the game rebinds keys: the bindings change only
// in the stored settings themselves, so it has no fields and does nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class KeyMappingScreen final : public eng::Behaviour {
public:
    static void describe(eng::TypeBuilder<KeyMappingScreen>&) {}
};

}  // namespace game
