// The level-file reader: any bytes as a level file's text, read into a scene against a small frame.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "game/flow/levels/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (eng::log::setEcho(false), true);
    (void)quiet;
    static const eng::Json frame = {{"objects", {{{"name", "Main Camera"}}}}};
    eng::Json level;
    std::string problem;
    if (!eng::parseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), level, problem)) return 0;
    auto scene = game::levels::sceneOfLevel(level, frame, "fuzz.level");
    // A scene that comes back must at least be an object list the scene loader can walk.
    if (scene && !(scene->is_object() && (*scene)["objects"].is_array())) __builtin_trap();
    return 0;
}
