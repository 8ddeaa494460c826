/*
 * Runs the exit of a companion level as one sequence started by the trigger. entered first takes
 * over the cover, halts the hero block and removes the countdown, all before its first wait, so
 * nothing else acts on them during the fade. After the fade it works out the level from the scene
 * name, asks for the next one, raises the counter and saves.
 */
#include "game/flow/exits/lp1_exit_door.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "game/flow/achievements/trophie_manager.h"
#include "game/flow/progress/loading_image.h"
#include "game/flow/progress/save_data_writer.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"
#include "game/shared/scene_names.h"

namespace game {

namespace {

// A behaviour of the hero block's family, by its registered type name.
eng::Behaviour* behaviourOfType(eng::Object& o, std::string_view typeName) {
    // The type is matched by its registered name, so the class itself need not be known here. The
    // cast then gives null for a component that is not a behaviour, and the search goes on.
    for (auto& c : o.components())
        if (c->typeName() == typeName)
            if (auto* b = dynamic_cast<eng::Behaviour*>(c.get())) return b;
    return nullptr;
}

}  // namespace

void LP1exitDoor::onStart() {
    saveProgress = game::findComponent<SaveProgress>(engine(), names::kSaveProgress);
    if (!saveProgress) reportMissing(*this, names::kSaveProgress);
}

void LP1exitDoor::onTriggerBegin(eng::Collider& other) { startSequence(entered(&other.object())); }

// The object is passed as a Ref by value because the sequence outlives the trigger call and keeps
// its own copy.
eng::Sequence LP1exitDoor::entered(eng::Ref<eng::Object> other) {
    if (!other || other->name() != names::kRealCompanion) co_return;
    eng::Engine& e = engine();

    // The cover stays up from now on: its own fade and hide are removed.
    eng::Ref<eng::ui::Image> cover;
    if (eng::Object* coverObject = e.find(names::kLoadingImage)) {
        coverObject->transform().setLocalScale({1, 1, 1});
        if (auto* fade = coverObject->getComponent<LoadingImage>()) e.destroy(*fade);
        cover = coverObject->getComponent<eng::ui::Image>();
    } else {
        reportMissing(*this, names::kLoadingImage);
    }

    // The hero block stops where it is.
    eng::Ref<eng::SpriteRenderer> heroSprite;
    if (eng::Object* hero = e.find(names::kRealCompanion)) {
        // Goes through all components, since a block may carry more than one box collider.
        for (auto& c : hero->components())
            if (auto* box = dynamic_cast<eng::BoxCollider2D*>(c.get())) box->setEnabled(false);
        if (auto* body = hero->getComponent<eng::RigidBody2D>()) {
            body->setConstraints(eng::Constraints2D::FreezeAll);
            body->setVelocity({0, 0});
        }
        // With the steering left on, the block could still react to the player's input while it
        // fades.
        if (eng::Behaviour* steering = behaviourOfType(*hero, names::kRealCompanionType)) steering->setEnabled(false);
        heroSprite = hero->getComponent<eng::SpriteRenderer>();
    } else {
        reportMissing(*this, names::kRealCompanion);
    }
    if (cover) cover->color.a = 0.01f;

    // The countdown stops.
    if (eng::Object* timerObject = e.find(names::kRealCompanionTimer)) {
        if (eng::Behaviour* timer = behaviourOfType(*timerObject, names::kRealCompanionTimerType)) e.destroy(*timer);
    } else {
        reportMissing(*this, names::kRealCompanionTimer);
    }

    // The cover starts at 0.01 and gains 50 x 0.02, ending at 1.01, just past opaque. The hero
    // loses 0.04 a step, so from 1.0 it is gone after 25 steps, halfway through. The whole fade
    // takes at least half a second.
    for (int i = 0; i < 50; ++i) {
        if (cover) cover->color.a += 0.02f;
        if (heroSprite) heroSprite->color.a -= 0.04f;
        co_await eng::WaitSeconds{0.01f};
    }

    SaveProgress* record = saveProgress ? saveProgress.get() : game::findComponent<SaveProgress>(e, names::kSaveProgress);
    auto level = scenes::levelOf(e.activeSceneName());
    if (level && level->track == scenes::Track::Companion) {
        const int n = level->number;
        if (n < scenes::kCompanionLevels) e.loadScene(scenes::sceneOf({scenes::Track::Companion, n + 1}));
        // At level 10 the achievement goes with the raise, so a replay with the counter at 10 or
        // more reports nothing. Levels 20 and 30 report on each exit.
        if (n == 10) {
            if (record && record->levelUnlockCompanion <= 9) {
                record->levelUnlockCompanion = 10;
                flow::reportAchievement(e, "COMPLETE_LP1_1");
            }
        } else {
            // The counter only grows: at 14, leaving level 12 keeps 14 and leaving level 15 makes
            // it 15.
            if (record && record->levelUnlockCompanion < n) record->levelUnlockCompanion = n;
            if (n == 20) flow::reportAchievement(e, "COMPLETE_LP1_2");
            if (n == 30) flow::reportAchievement(e, "COMPLETE_LP1_3");
        }
    }
    // The file is written on every exit that has a record, even when the counter stayed the same.
    if (record)
        SaveDataWriter::SaveProgress(e);
    else
        reportMissing(*this, names::kSaveProgress);
}

}  // namespace game
