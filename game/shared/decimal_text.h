// Decimal integers in outside text (a served version file, a backend value, a cloud copy's JSON).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/json_text.h"

namespace game {

// Optional ASCII white space around an optional sign and one or more digits, within 32 bits
// ("3\n" reads 3); nullopt for anything else.
std::optional<int32_t> parseInt32(std::string_view text);

// A JSON value that is an integer in the 32-bit range; nullopt for any other value (1e20, 2.5,
// "3", true).
std::optional<int32_t> jsonInt32(const eng::Json& value);

}  // namespace game
