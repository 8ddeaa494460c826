/*
 * Converts between body numbers and object names, and logs scene objects that were not found.
 */
#include "game/cat/cat_names.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace game {

namespace cat_names {

std::string liquid(int i) { return "Liquid " + std::to_string(i); }

int liquidNumber(std::string_view name) {
    constexpr std::string_view prefix = "Liquid ";
    // The exact length allows one digit only: "Liquid 8" gives 8, while "Liquid 10" is too long
    // and "Liquid 9" fails the digit range, so both give -1.
    if (name.size() != prefix.size() + 1 || name.substr(0, prefix.size()) != prefix) return -1;
    char d = name.back();
    return d >= '0' && d <= '8' ? d - '0' : -1;
}

}  // namespace cat_names

void reportMissing(const eng::Component& who, std::string_view objectName) {
    eng::log::error(who.typeName() + " on \"" + who.object().name() + "\": the scene has no object \"" +
                    std::string(objectName) + "\".");
}

}  // namespace game
