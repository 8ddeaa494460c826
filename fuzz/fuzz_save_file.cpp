// The save-file reader: any bytes as the save file's text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "game/flow/progress/progress_json.h"
#include "game/flow/progress/save_progress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (eng::log::setEcho(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    game::SaveProgress record;
    game::flow::applyProgressJson(text, record);
    game::flow::isJsonObject(text);
    // The reader's result is ignored on purpose of the check: whether the bytes were accepted or
    // refused, these three values must be zero or more. A negative one traps, which the fuzzer
    // records as a crash.
    if (record.levelUnlock < 0 || record.levelUnlockCompanion < 0 || record.levelUnlockReset < 0) __builtin_trap();
    return 0;
}
