#include "game/shared/report_missing.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace game {

void reportMissing(const eng::Component& who, std::string_view objectName) {
    eng::log::error(who.typeName() + " on \"" + who.object().name() + "\": the scene has no object \"" +
                    std::string(objectName) + "\".");
}

}  // namespace game
