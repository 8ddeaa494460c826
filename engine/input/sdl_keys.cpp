/*
 * Translates SDL key codes to engine keys through a hash map that is filled once, on the first
 * lookup, and only read afterwards. Runs of keys that are consecutive in the Key enumeration are
 * filled by loops, and the remaining keys come from a list of pairs.
 */
#include "engine/input/sdl_keys.h"

#include <unordered_map>

namespace eng {

namespace {

// Steps n places along the enumeration, so it holds only within a run of neighbours:
// offset(Key::Alpha0, 3) is Key::Alpha3. Reordering the letters, digits, keypad digits or function
// keys in Key would break the loops below.
Key offset(Key first, int n) { return static_cast<Key>(static_cast<int>(first) + n); }

const std::unordered_map<SDL_Keycode, Key>& table() {
    static const auto t = [] {
        std::unordered_map<SDL_Keycode, Key> m;
        // SDL's codes for letters and digits are their character values, so adding i walks through
        // them: SDLK_a + 2 is 'c' and maps to Key::C.
        for (int i = 0; i < 26; ++i) m[SDLK_a + i] = offset(Key::A, i);
        for (int i = 0; i < 10; ++i) m[SDLK_0 + i] = offset(Key::Alpha0, i);
        // The keypad codes are listed one by one because SDL places keypad 0 after keypad 9, so
        // counting up from SDLK_KP_0 would give wrong keys.
        const SDL_Keycode keypad[10] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                        SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
        for (int i = 0; i < 10; ++i) m[keypad[i]] = offset(Key::Keypad0, i);
        // F13 to F15 do not follow F12 in SDL's numbering, hence a list here as well.
        const SDL_Keycode fkeys[15] = {SDLK_F1, SDLK_F2,  SDLK_F3,  SDLK_F4,  SDLK_F5,
                                       SDLK_F6, SDLK_F7,  SDLK_F8,  SDLK_F9,  SDLK_F10,
                                       SDLK_F11, SDLK_F12, SDLK_F13, SDLK_F14, SDLK_F15};
        for (int i = 0; i < 15; ++i) m[fkeys[i]] = offset(Key::F1, i);
        // The punctuation entries use the plain character as the key code. SDL reports the symbol
        // of the key without modifiers, so Shift+1 on a US layout arrives as '1', and '!' arrives
        // only from a layout that has a key of its own for it.
        const std::pair<SDL_Keycode, Key> rest[] = {
            {SDLK_KP_PERIOD, Key::KeypadPeriod}, {SDLK_KP_DIVIDE, Key::KeypadDivide},
            {SDLK_KP_MULTIPLY, Key::KeypadMultiply}, {SDLK_KP_MINUS, Key::KeypadMinus},
            {SDLK_KP_PLUS, Key::KeypadPlus}, {SDLK_KP_EQUALS, Key::KeypadEquals},
            {SDLK_KP_ENTER, Key::KeypadEnter},
            {SDLK_UP, Key::UpArrow}, {SDLK_DOWN, Key::DownArrow}, {SDLK_LEFT, Key::LeftArrow},
            {SDLK_RIGHT, Key::RightArrow},
            {SDLK_SPACE, Key::Space}, {SDLK_RETURN, Key::Return}, {SDLK_ESCAPE, Key::Escape},
            {SDLK_TAB, Key::Tab}, {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},
            {SDLK_INSERT, Key::Insert}, {SDLK_HOME, Key::Home}, {SDLK_END, Key::End},
            {SDLK_PAGEUP, Key::PageUp}, {SDLK_PAGEDOWN, Key::PageDown},
            {SDLK_LSHIFT, Key::LeftShift}, {SDLK_RSHIFT, Key::RightShift},
            {SDLK_LCTRL, Key::LeftControl}, {SDLK_RCTRL, Key::RightControl},
            {SDLK_LALT, Key::LeftAlt}, {SDLK_RALT, Key::RightAlt},
            {'!', Key::Exclaim}, {'"', Key::DoubleQuote}, {'#', Key::Hash}, {'$', Key::Dollar},
            {'%', Key::Percent}, {'&', Key::Ampersand}, {'\'', Key::Quote}, {'(', Key::LeftParen},
            {')', Key::RightParen}, {'*', Key::Asterisk}, {'+', Key::Plus}, {',', Key::Comma},
            {'-', Key::Minus}, {'.', Key::Period}, {'/', Key::Slash}, {':', Key::Colon},
            {';', Key::Semicolon}, {'<', Key::Less}, {'=', Key::Equals}, {'>', Key::Greater},
            {'?', Key::Question}, {'@', Key::At}, {'[', Key::LeftBracket}, {'\\', Key::Backslash},
            {']', Key::RightBracket}, {'^', Key::Caret}, {'_', Key::Underscore},
            {'`', Key::BackQuote}, {'{', Key::LeftCurlyBracket}, {'|', Key::Pipe},
            {'}', Key::RightCurlyBracket}, {'~', Key::Tilde},
        };
        for (auto& [sym, key] : rest) m[sym] = key;
        return m;
    }();
    return t;
}

}  // namespace

Key keyFromSdl(SDL_Keycode sym) {
    auto it = table().find(sym);
    return it == table().end() ? Key::None : it->second;
}

}  // namespace eng
