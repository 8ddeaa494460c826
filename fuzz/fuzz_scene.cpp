// The scene and template loader: any bytes as a scene file and as a template of the same name
// (so the data can place itself), loaded into a headless game and stepped for two frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/setup.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace {
eng::Engine& engine() {
    static std::unique_ptr<eng::Engine> e = [] {
        eng::log::setEcho(false);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        eng::RunOptions o;
        o.headless = true;
        char tmpl[] = "/tmp/fuzz-scene-XXXXXX";
        const char* d = ::mkdtemp(tmpl);
        if (!d) std::abort();
        o.configDir = std::string(d) + "/config";
        o.dataDir = std::string(d) + "/data";
        std::string error;
        auto made = app::makeEngine(o, error);
        if (!made) std::abort();
        return made;
    }();
    return *e;
}
}  // namespace

// The game is made once, before the first input, so that its start-up is not timed as one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Engine& e = engine();
    eng::Json doc;
    std::string problem;
    if (!eng::parseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), doc, problem)) return 0;
    e.registerTemplate("Fuzz", doc);
    e.registerSceneData("Fuzz", doc);
    e.loadSceneNow("Fuzz");
    e.runFrame(1.0 / 60.0);
    e.runFrame(1.0 / 60.0);
    return 0;
}
