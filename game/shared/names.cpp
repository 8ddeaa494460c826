/*
 * Builds the numbered object names that other code looks up, and reads the number back out of a
 * liquid name.
 */
#include "game/shared/names.h"

namespace game::names {

std::string liquid(int i) { return "Liquid " + std::to_string(i); }

int liquidNumber(std::string_view name) {
    constexpr std::string_view prefix = "Liquid ";
    // The exact length leaves room for one character after the prefix, so "Liquid 10" and "Liquid
    // " both give -1.
    if (name.size() != prefix.size() + 1 || name.substr(0, prefix.size()) != prefix) return -1;
    char d = name.back();
    return d >= '0' && d <= '8' ? d - '0' : -1;
}

std::string worldButton(int world) { return "World " + std::to_string(world) + " Button"; }
std::string worldCompanionButton(int world) { return "World " + std::to_string(world) + " Companion Button"; }
std::string levelPackButton(int pack) { return "Level Pack " + std::to_string(pack) + " Button"; }
std::string levelPackButtonText(int pack) { return "Level Pack " + std::to_string(pack) + " Button Text"; }
// Any track other than 1 or 2 gets the plain "Level " prefix; track 1, room 3 gives "Companion
// Level 3 Text".
std::string roomLabel(int track, int room) {
    const char* prefix = track == 1 ? "Companion Level " : track == 2 ? "Reset Level " : "Level ";
    return prefix + std::to_string(room) + " Text";
}
std::string section(int n) { return "Section " + std::to_string(n); }

}  // namespace game::names
