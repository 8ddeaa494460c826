// The game executable: windowed play, or a headless run with --headless.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/setup.h"
#include "engine/core/log.h"
#include "engine/render/render.h"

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
