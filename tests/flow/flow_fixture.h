// A game engine for flow tests: real platform layer in a temporary folder, chosen identity,
// captured log, and helpers to place the progress record and read the save file.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/setup.h"
#include "engine/platform/platform.h"
#include "game/flow/progress/save_data_writer.h"
#include "game/flow/progress/save_progress.h"
#include "tests/support/game_engine.h"
#include "tests/support/harness.h"

using namespace game;

namespace flowtest {

struct Counters {
    int32_t main = 0, companion = 0, reset = 0;
    bool operator==(const Counters&) const = default;
};
// Lets a failed gtest comparison print the three numbers instead of raw bytes.
inline std::ostream& operator<<(std::ostream& os, const Counters& c) {
    return os << "(" << c.main << ", " << c.companion << ", " << c.reset << ")";
}
inline Counters countersOf(const SaveProgress& r) { return {r.levelUnlock, r.levelUnlockCompanion, r.levelUnlockReset}; }
// Key order and spacing must match the saved file exactly, since tests compare bytes. Counters of
// 12, 0 and 3 give levelUnlock 12, levelUnlockCompanion 0, levelUnlockReset 3.
inline std::string json(Counters c) {
    return "{\"levelUnlock\":" + std::to_string(c.main) + ",\"levelUnlockCompanion\":" + std::to_string(c.companion) +
           ",\"levelUnlockReset\":" + std::to_string(c.reset) + "}";
}

struct Game {
    // Passing a shared folder lets several games run in turn on the same files, for example to
    // read back what an earlier one saved. The caller owns that folder and must keep it alive
    // longer than the game.
    explicit Game(const std::string& platformId = "linux", testing_support::TempDir* shared = nullptr) {
        dir = shared ? shared : &own;
        std::string error;
        engine = testing_support::gameEngineIn(*dir, platformId, error);
        // ADD_FAILURE records the error but does not stop the test, and engine stays null, so e()
        // must not be used after this.
        if (!engine) ADD_FAILURE() << error;
    }
    eng::Engine& e() { return *engine; }
    eng::Platform& platform() { return *engine->module<eng::Platform>(); }
    std::string savePath() { return platform().persistentDataPath() + "/savedata.sav"; }
    std::string saveBytes() { return testing_support::readFile(savePath()); }
    void writeSave(const std::string& bytes) { testing_support::writeFile(savePath(), bytes); }

    // "Save Progress" under a holder object, as the scenes place it.
    SaveProgress& addRecord(Counters c = {}) {
        auto& holder = engine->createObject("Save Holder");
        auto& r = engine->createObject("Save Progress", &holder).addComponent<SaveProgress>();
        r.levelUnlock = c.main;
        r.levelUnlockCompanion = c.companion;
        r.levelUnlockReset = c.reset;
        // Remembers the latest record only; a second call replaces the pointer, while the earlier
        // object stays in the engine.
        record = &r;
        return r;
    }
    SaveDataWriter& addWriter() { return engine->createObject("Save Data Writer").addComponent<SaveDataWriter>(); }

    // Declared before engine, because members are destroyed in reverse order: the engine shuts
    // down while its folder object still exists.
    testing_support::TempDir own;
    testing_support::TempDir* dir;
    std::unique_ptr<eng::Engine> engine;
    SaveProgress* record = nullptr;
};

}  // namespace flowtest
