// Loads the progress record from the save file (then from the web backend or the legacy stored
// settings) and writes it back. The file is the persistent data folder + "/savedata.sav".
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/engine.h"

namespace game {

class SaveDataWriter : public eng::Behaviour {
public:
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    void onStart() override;

    // Fills the record on "Save Progress": the file, then the backend (web edition, marked by
    // "PlimsaPlugin") or the legacy keys, which can only raise the counters.
    void LoadProgress();

    // Reads the save file into the record. An unreadable file is replaced by the record
    // (after keeping a non-empty one, or a link or FIFO in its place, as
    // "savedata.sav.bad" or "savedata.sav.bad-<UTC time>") and read once more.
    // True when the record was filled from the file.
    static bool SetProgress(eng::Engine& e);

    // Writes the record over the save file atomically. A counter is never written lower than
    // the readable file already holds it: the record is first raised to the file's counters
    // (one line for each raise). False, with an error line, when the file could not be written;
    // the previous file is then left as it was.
    static bool SaveProgress(eng::Engine& e);

    static std::string savePath(eng::Engine& e);

    static void describe(eng::TypeBuilder<SaveDataWriter>& t);
};

}  // namespace game
