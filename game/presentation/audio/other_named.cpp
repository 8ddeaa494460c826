/*
 * Goes through the objects found under the name and compares addresses, stopping at the first that
 * differs.
 */
#include "game/presentation/audio/other_named.h"

#include "engine/core/object.h"

namespace game {

bool anotherNamed(eng::Engine& e, const eng::Object& self, std::string_view name) {
    for (eng::Object* o : e.findAll(name))
        if (o != &self) return true;
    return false;
}

}  // namespace game
