// The game executable: windowed play, or a headless run with --headless.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/setup.h"
#include "engine/core/log.h"
#include "engine/render/render.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>

#include "engine/platform/web_storage.h"

// In the browser the page owns the loop: each display refresh runs one frame. The engine is made
// once the browser's storage has brought back the settings and the save file of earlier visits.
namespace {

struct WebRun {
    eng::RunOptions options;
    std::unique_ptr<eng::Engine> engine;
    bool storageReady = false;
    bool fixed = false;
    double fixedDt = 1.0 / 60.0;
    double last = 0;
    int frame = 0;
    double busyMs = 0;  // time spent in the frames, in milliseconds
};

void endWebRun(WebRun& run, int status) {
    emscripten_cancel_main_loop();
    if (run.engine) run.engine->notifyQuit();
    run.engine.reset();
    EM_ASM({ if (Module.onGameEnded) Module.onGameEnded($0); }, status);
}

bool startWebRun(WebRun& run) {
    std::string error;
    run.engine = app::makeEngine(run.options, error);
    if (!run.engine) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return false;
    }
    app::createPersistentObjects(*run.engine);
    run.engine->onActiveSceneChanged([](const std::string&, const std::string& next) {
        eng::log::info("Scene \"" + next + "\" loaded.");
    });
    std::string scene = run.options.scene.empty() ? app::bootScene(*run.engine) : run.options.scene;
    if (!run.engine->loadSceneNow(scene)) {
        std::fprintf(stderr, "game: cannot load scene \"%s\"\n", scene.c_str());
        return false;
    }
    // The page takes its own pictures; the browser has no file to save one to.
    if (!run.options.screenshot.empty()) eng::log::warning("--screenshot is not available in the browser; no picture is saved.");
    run.fixed = run.options.frameTime > 0;
    run.fixedDt = run.fixed ? run.options.frameTime : 1.0 / 60.0;
    run.last = emscripten_get_now() / 1000.0;
    return true;
}

void webFrame(void* arg) {
    auto& run = *static_cast<WebRun*>(arg);
    if (!run.storageReady) return;
    if (!run.engine && !startWebRun(run)) return endWebRun(run, 1);
    double dt = run.fixedDt;
    const double now = emscripten_get_now() / 1000.0;
    if (!run.fixed) dt = std::min(now - run.last, 1.0 / 3.0);
    run.last = now;
    const double started = emscripten_get_now();
    run.engine->runFrame(dt);
    run.busyMs += emscripten_get_now() - started;
    ++run.frame;
    // The page reads the frame rate, and the time the frames took of it, from these.
    EM_ASM({ Module.gameFrames = $0; Module.gameBusyMs = $1; }, run.frame, run.busyMs);
    if (run.engine->quitRequested() || (run.options.frames > 0 && run.frame >= run.options.frames)) endWebRun(run, 0);
}

}  // namespace
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = eng::parseRunOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(eng::runOptionsHelp(), stdout);
        return 0;
    }
#ifdef __EMSCRIPTEN__
    static WebRun run;
    run.options = *options;
    eng::web::mountPersistentStorage([] { run.storageReady = true; });
    emscripten_set_main_loop_arg(webFrame, &run, 0, 0);
    return 0;
#endif
    auto engine = app::makeEngine(*options, error);
    if (!engine) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return 1;
    }
    app::createPersistentObjects(*engine);
    // One line per scene switch, so a run's log tells where it went.
    engine->onActiveSceneChanged([](const std::string&, const std::string& next) {
        eng::log::info("Scene \"" + next + "\" loaded.");
    });
    std::string scene = options->scene.empty() ? app::bootScene(*engine) : options->scene;
    if (!engine->loadSceneNow(scene)) {
        std::fprintf(stderr, "game: cannot load scene \"%s\"\n", scene.c_str());
        return 1;
    }
    bool fixed = options->headless || options->frameTime > 0;
    double fixedDt = options->frameTime > 0 ? options->frameTime : 1.0 / 60.0;
    auto last = std::chrono::steady_clock::now();
    auto* render = engine->module<eng::Render>();
    bool drawLastFrame = options->noDraw && !options->screenshot.empty() && render;
    int frame = 0;
    while (!engine->quitRequested()) {
        // --no-draw with --screenshot: the saved frame is drawn in its own frame's drawing step.
        if (drawLastFrame && options->frames > 0 && frame + 1 == options->frames) render->setDrawing(true);
        double dt = fixedDt;
        if (!fixed) {
            auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        engine->runFrame(dt);
        ++frame;
        if (options->frames > 0 && frame >= options->frames) break;
    }
    // --screenshot FILE: the last drawn frame as PNG. A run that skipped drawing and ended by a
    // quit (no --frames) draws the state it ended in.
    int status = 0;
    if (!options->screenshot.empty()) {
        if (drawLastFrame && !render->drawing()) render->renderFrame();
        if (!render || !render->saveScreenshot(options->screenshot)) status = 1;
    }
    engine->notifyQuit();
    return status;
}
