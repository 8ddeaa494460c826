// The save file's text: the progress record as one compact JSON object.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/flow/progress/save_progress.h"

namespace game {

namespace flow {

// The three counters in file order, with the stored-settings key of the same counter and the
// words used when a legacy key raises it.
struct CounterField {
    const char* key;
    int32_t SaveProgress::*member;
    std::string_view legacyKey;
    const char* raisedLine;
};
extern const std::array<CounterField, 3> kCounterFields;

// {"levelUnlock":N,"levelUnlockCompanion":N,"levelUnlockReset":N}: no spaces, no line break.
std::string progressJson(const SaveProgress& record);

enum class ParseOutcome { Applied, NotJson, TooDeep, NotAnObject };
// Overwrites the fields whose keys the text holds; absent and unknown keys change nothing.
// A value that is not an integer in the 32-bit range is skipped, a negative one becomes 0;
// both are logged.
ParseOutcome applyProgressJson(std::string_view text, SaveProgress& record);

// True when the text is one JSON object (what the file must hold to count as readable).
bool isJsonObject(std::string_view text);

// The counters a save file's text holds, in file order; a counter that is absent or not a
// 32-bit integer reads 0, a negative one 0. Nullopt when the text is not a JSON object.
// Nothing is logged: the load reports the file's faults.
std::optional<std::array<int32_t, 3>> countersInJson(std::string_view text);

}  // namespace flow

}  // namespace game
