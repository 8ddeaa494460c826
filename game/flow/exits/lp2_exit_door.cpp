/*
 * Ends a reset-pack level when the lead body touches the door. The trigger callback hands over to
 * `entered`, which brings the cover up, then either loads the next scene or, after the last level,
 * starts the `SlowFade` coroutine that loads the credits. Both branches raise the same counter on
 * the progress record before `entered` writes it out at its end.
 */
#include "game/flow/exits/lp2_exit_door.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/graphic.h"
#include "game/flow/achievements/trophie_manager.h"
#include "game/flow/progress/save_data_writer.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"
#include "game/shared/scene_names.h"

namespace game {

void LP2exitDoor::onStart() {
    saveProgress = game::findComponent<SaveProgress>(engine(), names::kSaveProgress);
    if (!saveProgress) reportMissing(*this, names::kSaveProgress);
}

void LP2exitDoor::onTriggerBegin(eng::Collider& other) { entered(other.object()); }

void LP2exitDoor::entered(eng::Object& other) {
    if (other.name() != names::kLeadBody) return;
    eng::Engine& e = engine();
    if (eng::Object* cover = e.find(names::kLoadingImage))
        cover->transform().setLocalScale({1, 1, 1});
    else
        reportMissing(*this, names::kLoadingImage);

    // The reference found at start is preferred; a fresh lookup covers a record that was missing
    // then.
    SaveProgress* record = saveProgress ? saveProgress.get() : game::findComponent<SaveProgress>(e, names::kSaveProgress);
    auto level = scenes::levelOf(e.activeSceneName());
    if (level && level->track == scenes::Track::Reset) {
        const int done = level->number;  // levels finished in play order with this one
        // With number 3, the scene for number 4 is loaded and the counter becomes 3, unless a
        // replay finds it higher already.
        if (done < scenes::kResetLevels) {
            e.loadScene(scenes::sceneOf({scenes::Track::Reset, done + 1}));
            if (record && record->levelUnlockReset < done) record->levelUnlockReset = done;
        } else {
            // Tested before the counter is raised, so replaying the last level does not report the
            // achievement again.
            if (record && record->levelUnlockReset <= scenes::kResetLevels - 1) {
                record->levelUnlockReset = scenes::kResetLevels;
                flow::reportAchievement(e, "COMPLETE_LP2");
            }
            startSequence(SlowFade());
        }
    }
    if (record)
        SaveDataWriter::SaveProgress(e);
    else
        reportMissing(*this, names::kSaveProgress);
}

eng::Sequence LP2exitDoor::SlowFade() {
    eng::Engine& e = engine();
    // Without this, another touch during the fade would call `entered` again and start a second
    // sequence.
    for (auto& c : object().components())
        if (auto* collider = dynamic_cast<eng::BoxCollider2D*>(c.get())) collider->setEnabled(false);

    // A missing piece is named and its step skipped, so the credits always follow.
    eng::Ref<eng::ui::Image> cover = game::findComponent<eng::ui::Image>(e, names::kLoadingImage);
    if (cover) {
        cover->color = {0, 0, 0, 0};
        // 34 steps of 0.03 take alpha from 0 past 1. The reference is tested again after each
        // wait.
        while (cover && cover->color.a < 1.0f) {
            cover->color.a += 0.03f;
            co_await eng::WaitSeconds{0.01f};
        }
    } else {
        reportMissing(*this, names::kLoadingImage);
    }
    co_await eng::WaitSeconds{2.0f};

    eng::Ref<eng::ui::Text> goodbye = game::findComponent<eng::ui::Text>(e, names::kGoodbyeText);
    if (!goodbye) reportMissing(*this, names::kGoodbyeText);
    while (goodbye && goodbye->color.a < 1.0f) {
        goodbye->color.a += 0.01f;
        co_await eng::WaitSeconds{0.01f};
    }
    co_await eng::WaitSeconds{2.0f};

    eng::Ref<eng::AudioSource> music = game::findComponent<eng::AudioSource>(e, names::kLevelPack2Audio);
    if (!music) reportMissing(*this, names::kLevelPack2Audio);
    // From full volume this takes about 50 steps; the text starts to fade only afterwards.
    while (music && music->volume() > 0.0f) {
        music->setVolume(music->volume() - 0.02f);
        co_await eng::WaitSeconds{0.01f};
    }

    while (goodbye && goodbye->color.a > 0.0f) {
        goodbye->color.a -= 0.03f;
        co_await eng::WaitSeconds{0.01f};
    }
    co_await eng::WaitSeconds{2.0f};
    e.loadScene(std::string(names::kLP2CreditsScene));
}

}  // namespace game
