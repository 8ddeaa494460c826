/*
 * Takes the player from a finished main level to whatever comes next. onTriggerBegin leads to
 * entered, which turns the scene name into a level number and calls ExitLevel; ExitLevel and
 * LoadLevel both end in exit. They are also registered by name with a float argument, so exit
 * checks the number through levelNumber before choosing a scene. The record found at start is
 * shared by these roads, and a raised counter is saved before any scene is asked for.
 */
#include "game/flow/exits/exit_level_door.h"

#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "game/cat/controls/universal_controls.h"
#include "game/flow/achievements/trophie_manager.h"
#include "game/flow/progress/save_data_writer.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"
#include "game/shared/scene_names.h"

namespace game {

namespace {

// The shortest text that reads back as the same float ("95", "12.5").
std::string shortest(float v) {
    // to_chars writes no terminator, so the string is built from the range up to end. 32
    // characters are ample for the shortest form of a float.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// n as a whole level number 1..90, or 0.
int levelNumber(float n) {
    // The negated test also turns NaN away, since every comparison with it is false. The range is
    // checked before the cast, which therefore cannot overflow: 95 fails here, and 12.5 fails
    // below because its floor is 12.
    if (!(n >= 1.0f && n <= static_cast<float>(scenes::kMainLevels))) return 0;
    const float whole = std::floor(n);
    return whole == n ? static_cast<int>(whole) : 0;
}

}  // namespace

void ExitLevelDoor::describe(eng::TypeBuilder<ExitLevelDoor>& t) {
    t.field("adsAndStuff", &ExitLevelDoor::adsAndStuff)
        .method("ExitLevel", &ExitLevelDoor::ExitLevel)
        .method("LoadLevel", &ExitLevelDoor::LoadLevel);
}

// Level 81 gives 0.8, 85 gives 0.6 and 89 gives 0.4. Level 90 falls outside and gets -1, which the
// caller takes as no tint.
float ExitLevelDoor::worldNineGrey(std::string_view scene) {
    const int n = scenes::mainLevelNumber(scene);
    if (n < 81 || n > 89) return -1.0f;
    return 0.8f - 0.05f * static_cast<float>(n - 81);
}

void ExitLevelDoor::onStart() {
    saveProgress = game::findComponent<SaveProgress>(engine(), names::kSaveProgress);
    if (!saveProgress) reportMissing(*this, names::kSaveProgress);
    applyWorldNineTint();
}

// The upper part is looked for under the door's own parent, so a door without a parent reports it
// as missing.
void ExitLevelDoor::applyWorldNineTint() {
    const float g = worldNineGrey(engine().activeSceneName());
    if (g < 0.0f) return;
    const eng::Color grey{g, g, g, 1.0f};
    if (auto* sprite = object().getComponent<eng::SpriteRenderer>()) sprite->color = grey;
    eng::Object* parent = transform().parent() ? &transform().parent()->object() : nullptr;
    eng::Object* top = parent ? parent->findChild(names::kDoorTop) : nullptr;
    auto* topSprite = top ? top->getComponent<eng::SpriteRenderer>() : nullptr;
    if (topSprite)
        topSprite->color = grey;
    else
        reportMissing(*this, names::kDoorTop);
}

void ExitLevelDoor::onTriggerBegin(eng::Collider& other) { entered(other.object()); }

void ExitLevelDoor::entered(eng::Object& other) {
    // Only the lead body counts; the cat's other bodies passing through do not run the exit again.
    if (other.name() != names::kLeadBody) return;
    eng::Engine& e = engine();
    if (auto* controls = game::findComponent<UniversalControls>(e, names::kCanvas))
        startSequence(controls->ResumeButton(false, false));
    else
        reportMissing(*this, names::kCanvas);

    const std::string scene = e.activeSceneName();
    const int n = scenes::mainLevelNumber(scene);
    // Outside the main levels nothing is saved or loaded.
    if (n == 0) {
        if (game::platformOf(e).identity().editor)
            eng::log::error(std::string(codeNotComplete1) + scene + std::string(codeNotComplete2) + scene +
                            std::string(endPhrase));
        return;
    }
    // Level 30 leaves no remainder and reports COMPLETE_WORLD_3.
    if (n % scenes::kLevelsPerWorld == 0)
        flow::reportAchievement(e, "COMPLETE_WORLD_" + std::to_string(n / scenes::kLevelsPerWorld));
    ExitLevel(static_cast<float>(n));
    if (scene == names::kFirstLevelScene)
        if (auto* manager = game::findComponent<TrophieManager>(e, names::kTrophieManager)) manager->StartNewRun();
}

void ExitLevelDoor::ExitLevel(float n) { exit(n, WorldEnd::Advert); }

void ExitLevelDoor::LoadLevel(float n) { exit(n, WorldEnd::AdvertUnlessReplayed); }

// The two callers differ only in atWorldEnd, which matters just at the last level of worlds 1 to
// 8.
void ExitLevelDoor::exit(float n, WorldEnd atWorldEnd) {
    eng::Engine& e = engine();
    const int level = levelNumber(n);

    // The cover: white, black before the credits.
    auto* cover = game::findComponent<eng::ui::Image>(e, names::kLoadingImage);
    if (cover) {
        cover->color = level == scenes::kMainLevels ? eng::Color{0, 0, 0, 1} : eng::Color{1, 1, 1, 1};
        cover->transform().setLocalScale({1, 1, 1});
    } else {
        reportMissing(*this, names::kLoadingImage);
    }

    // The counter only grows here; the file is written when it does.
    SaveProgress* record = saveProgress ? saveProgress.get() : game::findComponent<SaveProgress>(e, names::kSaveProgress);
    // With the counter at 12, leaving level 5 again writes nothing, while leaving level 13 sets it
    // to 13 and saves.
    if (!record) {
        reportMissing(*this, names::kSaveProgress);
    } else if (n > static_cast<float>(record->levelUnlock)) {
        // n above any counter but below 1 cannot happen (counters are never negative); a
        // number that is not a level raises nothing.
        if (level > 0) {
            record->levelUnlock = level;
            SaveDataWriter::SaveProgress(e);
        }
    }

    game::platformOf(e).settings().deleteKey(keys::kCheckPointGet);

    if (level == 0) {
        if (game::platformOf(e).identity().editor)
            eng::log::error(std::string(notValid1) + shortest(n) + std::string(notValid2));
        return;
    }
    if (level == scenes::kMainLevels) {
        startSequence(LoadCredits());
        return;
    }
    // Subtracting one first keeps a world's last level in its own world: 34 gives world 4, place
    // 4, and loads place 5; 40 gives world 4, place 10.
    const int world = (level - 1) / scenes::kLevelsPerWorld + 1;
    const int inWorld = (level - 1) % scenes::kLevelsPerWorld + 1;
    if (inWorld < scenes::kLevelsPerWorld) {
        e.loadScene(scenes::mainLevelScene(world, inWorld + 1));
        return;
    }
    const bool mobile = game::platformOf(e).identity().isMobile();
    // The counter is read after the raise. For level 40 through LoadLevel, a counter of 40 brings
    // the advert and a counter of 57 skips it; without a record it is skipped too.
    const bool advert =
        mobile && (atWorldEnd == WorldEnd::Advert || (record && record->levelUnlock == scenes::kLevelsPerWorld * world));
    if (advert) {
        // The advert decides what follows.
        if (adsAndStuff.empty())
            eng::log::error("ExitLevelDoor on \"" + object().name() + "\" has no world-end advert template.");
        else
            e.instantiate(adsAndStuff, eng::Vec3{0, 0, 0}, eng::Quat{});  // a missing template is logged
        return;
    }
    // Level 90 has already left for the credits, so world + 1 is at most 9.
    e.loadScene(scenes::mainLevelScene(world + 1, 1));
}

eng::Sequence ExitLevelDoor::LoadCredits() {
    co_await eng::WaitSeconds{3.0f};
    engine().loadScene(std::string(names::kCreditsScene));
}

}  // namespace game
