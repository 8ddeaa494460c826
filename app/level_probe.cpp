// A level designer's probe: plays a level with an input script, drawing skipped, and prints where
// the cat is every few frames, its health changes and the scenes it reaches, so a solution can be
// written against the level's real numbers.
//   level_probe NAME SCRIPT [FRAMES] [EVERY]
// Ends with "exit at frame F" (the next scene loaded), "died at frame F" (the level reloaded) or
// "no exit in F frames"; the exit status is 0 only for an exit.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/setup.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/cat/body/player_liquid_control.h"
#include "game/cat/health/player_health.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: level_probe NAME SCRIPT [FRAMES] [EVERY]\n", stderr);
        return 2;
    }
    const std::string level = argv[1];
    const int frames = argc > 3 ? std::atoi(argv[3]) : 3600;
    const int every = argc > 4 ? std::max(1, std::atoi(argv[4])) : 10;
    char config[] = "/tmp/level_probe_XXXXXX";
    if (!mkdtemp(config)) return 2;
    eng::RunOptions o;
    o.headless = true;
    o.noDraw = true;
    o.configDir = config;
    o.dataDir = config;
    o.inputScript = argv[2];
    std::string error;
    auto e = app::makeEngine(o, error);
    if (!e) {
        std::fprintf(stderr, "level_probe: %s\n", error.c_str());
        return 2;
    }
    app::createPersistentObjects(*e);
    std::string reached;
    e->onActiveSceneChanged([&](const std::string&, const std::string& now) {
        if (reached.empty()) reached = now;
    });
    if (!e->loadSceneNow(level)) {
        std::fprintf(stderr, "level_probe: no scene %s\n", level.c_str());
        return 2;
    }
    reached.clear();
    float lastHealth = 3.0f;
    int status = 1;
    int f = 0;
    for (; f < frames; ++f) {
        e->runFrame();
        if (!reached.empty()) {
            if (reached == level) {
                std::printf("died at frame %d\n", f + 1);
            } else {
                std::printf("exit at frame %d (%s)\n", f + 1, reached.c_str());
                status = 0;
            }
            break;
        }
        eng::Object* lead = e->find("Liquid 0");
        if (eng::Object* player = e->find("Player"))
            if (auto* h = player->getComponent<game::PlayerHealth>(); h && h->health != lastHealth) {
                std::printf("frame %d: health %.0f\n", f + 1, static_cast<double>(h->health));
                lastHealth = h->health;
            }
        if (lead && (f + 1) % every == 0) {
            eng::Vec3 p = lead->transform().position();
            auto* form = lead->getComponent<game::PlayerLiquidControl>();
            std::printf("%5d %8.2f %7.2f%s\n", f + 1, static_cast<double>(p.x), static_cast<double>(p.y),
                        form && form->isLiquid ? " liquid" : "");
        }
    }
    if (f == frames) std::printf("no exit in %d frames\n", frames);
    e->notifyQuit();
    std::error_code ec;
    std::filesystem::remove_all(config, ec);
    return status;
}
