// The set-up the drawn-frame benchmarks share: a headless engine as `app::makeEngine` builds it,
// drawing at 1280x720 on the software renderer, with its settings and save data in a fresh folder
// of its own under the temporary folder, and the loop that times whole frames in wall time.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/setup.h"
#include "engine/core/engine.h"
#include "engine/render/render.h"

namespace bench {

// Null when there is no drawing context.
inline std::unique_ptr<eng::Engine> drawnEngine(const std::string& folder) {
    auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::remove_all(dir);
    eng::RunOptions o;
    o.headless = true;
    o.frameTime = 1.0 / 60.0;
    o.configDir = (dir / "config").string();
    o.dataDir = (dir / "data").string();
    std::string error;
    auto e = app::makeEngine(o, error);
    if (!e || !e->module<eng::Render>() || !e->module<eng::Render>()->ready()) return nullptr;
    e->module<eng::Render>()->setResolution(1280, 720);
    return e;
}

// Each iteration one frame, waited for: the software renderer's own threads do the drawing.
inline void timeDrawnFrames(benchmark::State& state, eng::Engine& e) {
    auto* r = e.module<eng::Render>();
    for (auto _ : state) {
        e.runFrame();
        r->finish();
    }
}

}  // namespace bench
