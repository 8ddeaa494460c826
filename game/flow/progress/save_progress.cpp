/*
 * Registers the three level counters as named fields and, at start, asks the engine to keep the
 * record's parent object, so that the counters outlast a scene change.
 */
#include "game/flow/progress/save_progress.h"

#include "engine/core/log.h"

namespace game {

void SaveProgress::describe(eng::TypeBuilder<SaveProgress>& t) {
    t.field("levelUnlock", &SaveProgress::levelUnlock)
        .field("levelUnlockCompanion", &SaveProgress::levelUnlockCompanion)
        .field("levelUnlockReset", &SaveProgress::levelUnlockReset);
}

void SaveProgress::onStart() {
    if (eng::Object* holder = object().parent()) {
        engine().keepAlive(*holder);
    } else {
        eng::log::error("\"" + object().name() +
                        "\" has no holder object above it; the progress record will not survive a scene load.");
    }
}

}  // namespace game
