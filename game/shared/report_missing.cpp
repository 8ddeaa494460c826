/*
 * Logs one error line for a scene object or component that was not found, then returns normally,
 * so the caller must skip the dependent work itself. The component overload only builds the "who"
 * text and hands over to the string overload.
 */
#include "game/shared/report_missing.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace game {

void reportMissing(std::string_view who, std::string_view objectName, std::string_view component) {
    const std::string name(objectName);
    // An empty component means that the object itself is missing.
    if (component.empty())
        eng::log::error(std::string(who) + ": the scene has no object \"" + name + "\".");
    else
        eng::log::error(std::string(who) + ": the object \"" + name + "\" has no " + std::string(component) + ".");
}

void reportMissing(const eng::Component& who, std::string_view objectName, std::string_view component) {
    reportMissing(who.typeName() + " on \"" + who.object().name() + "\"", objectName, component);
}

}  // namespace game
