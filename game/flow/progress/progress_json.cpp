/*
 * Converts the progress counters to compact JSON and back, with one table of fields driving the
 * writer and both readers. One reader overwrites a record and logs each value it rejects or
 * clamps. The other leaves records alone and silently returns plain numbers, which the save path
 * compares with the record before writing. Both refuse text that nests too deeply before parsing
 * it.
 */
#include "game/flow/progress/progress_json.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "game/shared/names.h"

namespace game {

namespace flow {

// Order matters: it sets the key order in the file, and countersInJson returns its values by
// position in this table.
const std::array<CounterField, 3> kCounterFields{{
    {"levelUnlock", &SaveProgress::levelUnlock, keys::kLegacyLevelUnlock, "Setting level unlock to "},
    {"levelUnlockCompanion", &SaveProgress::levelUnlockCompanion, keys::kLegacyLevelUnlockCompanion,
     "Setting companion level unlock to "},
    {"levelUnlockReset", &SaveProgress::levelUnlockReset, keys::kLegacyLevelUnlockReset,
     "Setting reset level unlock to "},
}};

std::string progressJson(const SaveProgress& record) {
    nlohmann::ordered_json j;
    for (const auto& f : kCounterFields) j[f.key] = record.*f.member;
    return j.dump();
}

bool isJsonObject(std::string_view text) {
    eng::Json j;
    std::string problem;
    return eng::parseJsonText(text, j, problem) && j.is_object();
}

std::optional<std::array<int32_t, 3>> countersInJson(std::string_view text) {
    if (eng::jsonNestingDepth(text) > eng::kMaxJsonDepth) return std::nullopt;
    // With exceptions off, malformed text yields a discarded value instead of a throw.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    std::array<int32_t, 3> out{};
    for (size_t i = 0; i < kCounterFields.size(); ++i) {
        auto it = j.find(kCounterFields[i].key);
        if (it == j.end()) continue;
        if (it->is_number_unsigned()) {
            auto v = it->get<unsigned long long>();
            if (v <= static_cast<unsigned long long>(std::numeric_limits<int32_t>::max())) out[i] = static_cast<int32_t>(v);
        } else if (it->is_number_integer()) {
            long long v = it->get<long long>();
            // A value that fails the test leaves the 0 from the initialiser, so 5000000000 and -3
            // both read 0.
            if (v > 0 && v <= std::numeric_limits<int32_t>::max()) out[i] = static_cast<int32_t>(v);
        }
    }
    return out;
}

ParseOutcome applyProgressJson(std::string_view text, SaveProgress& record) {
    if (eng::jsonNestingDepth(text) > eng::kMaxJsonDepth) return ParseOutcome::TooDeep;
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return ParseOutcome::NotJson;
    if (!j.is_object()) return ParseOutcome::NotAnObject;
    for (const auto& f : kCounterFields) {
        auto it = j.find(f.key);
        if (it == j.end()) continue;
        const auto& v = *it;
        bool fits = false;
        long long n = 0;
        // Unsigned is tested first because is_number_integer is also true for it, and
        // 18446744073709551615 read as long long would turn negative and pass for a clampable
        // value.
        if (v.is_number_unsigned()) {
            fits = v.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int32_t>::max());
            if (fits) n = static_cast<long long>(v.get<unsigned long long>());
        } else if (v.is_number_integer()) {
            n = v.get<long long>();
            fits = n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
        }
        // 3000000000, 2.0 and "7" all stop here and keep the record's value, while -5 fits and is
        // clamped below.
        if (!fits) {
            eng::log::warning(std::string("Save file field \"") + f.key + "\" is not a 32-bit integer (" +
                              eng::printable(v.dump(), 80) + "); keeping " + std::to_string(record.*f.member) + ".");
            continue;
        }
        if (n < 0) {
            eng::log::warning(std::string("Save file field \"") + f.key + "\" was negative (" + std::to_string(n) +
                              "); using 0.");
            n = 0;
        }
        record.*f.member = static_cast<int32_t>(n);
    }
    // Applied even when every field was absent or skipped, so SetProgress accepts "{}" without
    // rewriting the file.
    return ParseOutcome::Applied;
}

}  // namespace flow

}  // namespace game
