/*
 * Decides at the end of a world whether to show an advert, then moves the player on. Both the
 * direct path and the advert's result end in the same step, which raises the progress, requests
 * the cloud save and loads the next world, in that order.
 */
#include "game/services/phone/advertisement_final_things.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/flow/progress/save_progress.h"
#include "game/services/phone/android_save_data_writer.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"
#include "game/shared/scene_names.h"

namespace game {

std::optional<int> AdvertisementFinalThings::worldEndOf(std::string_view scene) {
    // World 9 is left out because the next step loads world w + 1.
    for (int w = 1; w <= 8; ++w)
        if (scene == scenes::mainLevelScene(w, 10)) return w;
    return std::nullopt;
}

void AdvertisementFinalThings::onStart() {
    eng::Engine& e = engine();
    saveProgress = findComponent<SaveProgress>(e, names::kSaveProgress);
    if (!saveProgress) reportMissing(*this, names::kSaveProgress, e.find(names::kSaveProgress) ? "SaveProgress" : "");
    eng::AdsService& ads = platformOf(e).ads();
    // Only another advert object shows adverts; that one goes on with the game.
    if (ads.isShowing()) return;
    const auto world = worldEndOf(e.activeSceneName());
    // After "W3L10" a levelUnlock of 31 or more skips the advert, while 30 or less shows it.
    if (world && saveProgress && saveProgress->levelUnlock > 10 * *world) {
        eng::log::info("Not showing ad. Save progress is: " + std::to_string(saveProgress->levelUnlock));
        LoadNextLevel();
        return;
    }
    eng::log::info("Showing ad.");
    // The result may arrive after this object has gone, so the handler holds a Ref and checks it
    // instead of capturing this.
    eng::Ref<AdvertisementFinalThings> self = this;
    ads.show(std::string(kPlacement), [self](eng::AdResult) {
        if (AdvertisementFinalThings* me = self.get()) me->LoadNextLevel();
    });
}

void AdvertisementFinalThings::LoadNextLevel() {
    eng::Engine& e = engine();
    const auto world = worldEndOf(e.activeSceneName());
    if (!world) return;
    // Only ever raises the counter: after world 3, 28 becomes 30 and 45 stays.
    if (SaveProgress* record = saveProgress.get(); record && record->levelUnlock < 10 * *world)
        record->levelUnlock = 10 * *world;
    AndroidSaveDataWriter::SaveProgress(e);
    e.loadScene(scenes::mainLevelScene(*world + 1, 1));
}

}  // namespace game
