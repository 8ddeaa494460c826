// The game's own engine for tests (every layer, headless, as app::makeEngine sets it up) with its
// stored settings in "<dir>/config" and its save file in "<dir>/data" of a temporary folder.
// Programs including this link the app library.
#pragma once

#include <memory>
#include <string>

#include "app/setup.h"
#include "engine/core/run_options.h"
#include "tests/support/harness.h"

namespace testing_support {

inline eng::RunOptions optionsIn(const TempDir& dir, const std::string& platform = "") {
    eng::RunOptions o;
    o.headless = true;
    o.configDir = (dir.path() / "config").string();
    o.dataDir = (dir.path() / "data").string();
    o.platform = platform;
    return o;
}

// Null, with the reason in `error`, when the set-up fails.
inline std::unique_ptr<eng::Engine> gameEngineIn(const TempDir& dir, const std::string& platform, std::string& error) {
    return app::makeEngine(optionsIn(dir, platform), error);
}

}  // namespace testing_support
