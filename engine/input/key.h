// Keyboard keys and their fixed names. The names are the contract with stored key bindings:
// parsing is an exact, case-sensitive match ("LeftArrow", "Space", "A", "Alpha1", "F5", ...).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

enum class Key : uint16_t {
    None = 0,
    // Letters.
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    // Digits of the main block and of the keypad.
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEquals, KeypadEnter,
    // Arrows and editing keys.
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    // Modifiers.
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    // Function keys.
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15,
    // Punctuation (by the character the keyboard layout gives the key).
    Exclaim, DoubleQuote, Hash, Dollar, Percent, Ampersand, Quote, LeftParen, RightParen, Asterisk,
    Plus, Comma, Minus, Period, Slash, Colon, Semicolon, Less, Equals, Greater, Question, At,
    LeftBracket, Backslash, RightBracket, Caret, Underscore, BackQuote,
    LeftCurlyBracket, Pipe, RightCurlyBracket, Tilde,
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// The key with exactly this name; nullopt for an unknown or empty name.
std::optional<Key> parseKeyName(std::string_view name);
// The name of a key ("" for Key::None and out-of-range values).
std::string_view keyName(Key key);

}  // namespace eng
