/*
 * Checks the table of key names in both directions, from name to key and from key to name. Fixed
 * lists pin the names that must parse and those that must not, while a walk over the key values
 * checks that each has a name of its own that leads back to it. The tests share no state, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/input/key.h"

using eng::Key;

TEST(KeyNames, TheSixteenDefaultKeyBindingsParseToTheirKeys) {
    const std::pair<const char*, Key> bindings[] = {
        {"LeftArrow", Key::LeftArrow}, {"RightArrow", Key::RightArrow}, {"UpArrow", Key::UpArrow},
        {"DownArrow", Key::DownArrow}, {"Z", Key::Z},   {"X", Key::X},         {"C", Key::C},
        {"Escape", Key::Escape},       {"A", Key::A},   {"D", Key::D},         {"Space", Key::Space},
        {"S", Key::S},                 {"Q", Key::Q},   {"E", Key::E},         {"F", Key::F},
        {"P", Key::P},
    };
    for (auto& [name, key] : bindings) {
        auto parsed = eng::parseKeyName(name);
        ASSERT_TRUE(parsed.has_value()) << name;
        EXPECT_EQ(*parsed, key) << name;
    }
}

TEST(KeyNames, EveryNameOfTheTableRoundTripsAndIsUnique) {
    std::set<std::string> seen;
    // Starts at 1 because Key::None has no name, as checked below the loop, and would fail the
    // test for an empty name.
    for (int i = 1; i < eng::kKeyCount; ++i) {
        Key k = static_cast<Key>(i);
        std::string name(eng::keyName(k));
        ASSERT_FALSE(name.empty()) << i;
        // insert gives false for a name already seen. Two keys with one name could not both come
        // back from parseKeyName.
        EXPECT_TRUE(seen.insert(name).second) << "duplicate " << name;
        EXPECT_EQ(eng::parseKeyName(name), k) << name;
    }
    EXPECT_EQ(eng::keyName(Key::None), "");
    EXPECT_EQ(eng::keyName(Key::Count), "");
}

TEST(KeyNames, TheFamiliesOfNamesAreComplete) {
    std::vector<std::string> names = {"KeypadEnter", "Return", "Tab", "Backspace", "Delete", "Insert", "Home",
                                      "End", "PageUp", "PageDown", "LeftShift", "RightShift", "LeftControl",
                                      "RightControl", "LeftAlt", "RightAlt", "Comma", "Period", "Slash",
                                      "Semicolon", "Quote", "LeftBracket", "RightBracket", "Backslash", "Minus",
                                      "Equals", "BackQuote"};
    for (char c = 'A'; c <= 'Z'; ++c) names.emplace_back(1, c);
    for (int i = 0; i <= 9; ++i) {
        names.push_back("Alpha" + std::to_string(i));
        names.push_back("Keypad" + std::to_string(i));
    }
    // F15 is the last of its family; F16 is among the names that must fail in the next test.
    for (int i = 1; i <= 15; ++i) names.push_back("F" + std::to_string(i));
    for (auto& n : names) EXPECT_TRUE(eng::parseKeyName(n).has_value()) << n;
}

TEST(KeyNames, UnknownNamesFailToParse) {
    // Matching is exact: no case folding, no trimming, no SDL-style spellings.
    for (const char* n : {"", "space", "SPACE", "Left Arrow", "LeftArrow ", " A", "a", "F16", "Alpha10", "None",
                          "Count", "Left", "Left Shift", "joystick button 0", "Keypad 1", "1"})
        EXPECT_FALSE(eng::parseKeyName(n).has_value()) << '"' << n << '"';
}
