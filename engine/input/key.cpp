/*
 * Converts key names to Key values and back, both ways drawing on one name array indexed by
 * enumeration value. Going from key to name is a plain array read; parsing uses a hash map built
 * from the same array on the first lookup. A new key therefore needs its name at the same position
 * in the array as in the enumeration.
 */
#include "engine/input/key.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

namespace eng {

namespace {

// The one table of key names, in the order of the Key enumeration.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8",
    "Keypad9",
    "KeypadPeriod", "KeypadDivide", "KeypadMultiply", "KeypadMinus", "KeypadPlus", "KeypadEquals",
    "KeypadEnter",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Space", "Return", "Escape", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp",
    "PageDown",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15",
    "Exclaim", "DoubleQuote", "Hash", "Dollar", "Percent", "Ampersand", "Quote", "LeftParen",
    "RightParen", "Asterisk", "Plus", "Comma", "Minus", "Period", "Slash", "Colon", "Semicolon",
    "Less", "Equals", "Greater", "Question", "At", "LeftBracket", "Backslash", "RightBracket",
    "Caret", "Underscore", "BackQuote", "LeftCurlyBracket", "Pipe", "RightCurlyBracket", "Tilde",
};

// Every entry filled: a missing or extra name shifts the table and fails here.
static_assert(kNames.back() == "Tilde");

// The map's keys are views of the string literals in kNames, which live as long as the program, so
// no text is copied.
const std::unordered_map<std::string_view, Key>& byName() {
    static const auto table = [] {
        std::unordered_map<std::string_view, Key> m;
        // Starts at 1 to leave out Key::None, whose empty name must not parse as a key.
        for (int i = 1; i < kKeyCount; ++i) m.emplace(kNames[static_cast<size_t>(i)], static_cast<Key>(i));
        return m;
    }();
    return table;
}

}  // namespace

std::optional<Key> parseKeyName(std::string_view name) {
    auto it = byName().find(name);
    if (it == byName().end()) return std::nullopt;
    return it->second;
}

std::string_view keyName(Key key) {
    int i = static_cast<int>(key);
    // An enum can hold numbers outside its list, so the range is tested before the array is
    // indexed.
    if (i <= 0 || i >= kKeyCount) return {};
    return kNames[static_cast<size_t>(i)];
}

}  // namespace eng
