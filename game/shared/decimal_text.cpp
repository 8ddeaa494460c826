/*
 * Turns text and JSON values into 32-bit integers, giving nullopt for what does not fit instead of
 * a wrapped or shortened number.
 */
#include "game/shared/decimal_text.h"

#include <charconv>
#include <cmath>

namespace game {

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

std::optional<int32_t> parseInt32(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    // from_chars does not accept a leading plus, so one is removed: "+5" gives 5, while "++5" is
    // refused.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return std::nullopt;
    int32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The error code catches overflow such as 2147483648; the end pointer catches trailing text as
    // in "12a".
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<int32_t> jsonInt32(const eng::Json& value) {
    if (value.is_number_integer()) {
        // Unsigned values are compared as uint64_t, since a very large one would turn negative as
        // int64_t.
        if (value.is_number_unsigned()) {
            auto u = value.get<uint64_t>();
            if (u > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
            return static_cast<int32_t>(u);
        }
        auto i = value.get<int64_t>();
        if (i < INT32_MIN || i > INT32_MAX) return std::nullopt;
        return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

}  // namespace game
