/*
 * Ends the companion pack when the hero block touches it. touched sets the counter to the pack's
 * full count and saves it, then starts End, which takes the timed road to the credits. The write
 * is therefore made before the one-second wait begins.
 */
#include "game/flow/exits/lp1_end.h"

#include "engine/physics/collision.h"
#include "game/flow/achievements/trophie_manager.h"
#include "game/flow/progress/save_data_writer.h"
#include "game/flow/progress/save_progress.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"
#include "game/shared/scene_names.h"

namespace game {

void LP1End::onContactBegin(const eng::Collision& c) {
    if (eng::Object* other = c.otherObject.get()) touched(*other);
}

void LP1End::touched(eng::Object& other) {
    if (other.name() != names::kRealCompanion) return;
    eng::Engine& e = engine();
    if (auto* record = game::findComponent<SaveProgress>(e, names::kSaveProgress)) {
        record->levelUnlockCompanion = scenes::kCompanionLevels;
        // Saved here, or the next start's load would bring back the counter of the last door.
        SaveDataWriter::SaveProgress(e);
    } else {
        reportMissing(*this, names::kSaveProgress);
    }
    startSequence(End());
}

eng::Sequence LP1End::End() {
    eng::Engine& e = engine();
    // The music object goes first, so the wait passes without it; if there is none, the step is
    // skipped.
    if (eng::Object* music = e.find(names::kLevelPack1Audio)) e.destroy(*music);
    co_await eng::WaitSeconds{1.0f};
    // Reported even when the record was missing and nothing could be saved.
    flow::reportAchievement(e, "COMPLETE_LP1_3");
    e.loadScene(std::string(names::kLP1CreditsScene));
}

}  // namespace game
