// The input-script parser: any bytes as a script; the parsed script is played back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (eng::log::setEcho(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = eng::InputScript::parse(text, "fuzz", error);
    if (!script) return 0;
    // Play back a bounded number of frames: long waits must cost nothing to skip through.
    for (int i = 0; i < 1000 && !script->empty(); ++i) script->next();
    return 0;
}
