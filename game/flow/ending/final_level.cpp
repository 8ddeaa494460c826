/*
 * Plays the ending as one long sequence set off by a touch. onContactBegin hands the other object
 * to touched, which either starts FinalLevelShit or loads the scene again, while onFrame keeps the
 * end text level with the cat all along. The sequence keeps its objects in Refs and tests them
 * again after waits, so an absent object costs only its own step and the ending still runs through
 * to the credits. The order matters near the end: the progress is written before the last wait,
 * and the credits are asked for as the final step.
 */
#include "game/flow/ending/final_level.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "game/flow/achievements/trophie_manager.h"
#include "game/flow/progress/save_data_writer.h"
#include "game/flow/progress/save_progress.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"
#include "game/shared/scene_names.h"

namespace game {

// The array is built on the first call and then shared; the views point at string literals, so
// they stay valid for the whole run. The order is the order on screen, and the last entry is the
// one that stays. A longer list needs a larger kEndLineCount to compile, while a shorter one would
// leave empty lines at the end.
const std::array<std::string_view, FinalLevel::kEndLineCount>& FinalLevel::endLines() {
    static const std::array<std::string_view, kEndLineCount> lines{
        "Out there, the door was open all along.",
        "I ran from every hand that reached for me.",
        "...",
        "I told myself I liked it better in here.",
        "In here, a fall is only a lesson.",
        "In here, I always get another life.",
        "Out there, a broken thing stays broken.",
        "Out there, nothing comes back once it is spent.",
        "I pushed them away, one by one.",
        "And still they left a light on for me.",
        "...",
        "Maybe I am not ready for that door.",
        "Maybe I never was.",
        "So I will go back to the very first step,",
        "and try it all again, kinder this time.",
        "In here, I always get another life.",
    };
    return lines;
}

// waitTime is not listed: it is a static shared by all instances and goes back to 1.2 through
// resetClassWide.
void FinalLevel::describe(eng::TypeBuilder<FinalLevel>& t) {
    t.field("finalLevelingStuff", &FinalLevel::finalLevelingStuff)
        .field("companionSprite", &FinalLevel::companionSprite)
        .field("companionCollider", &FinalLevel::companionCollider)
        .field("liquid0", &FinalLevel::liquid0)
        .field("text1", &FinalLevel::text1)
        .field("text2", &FinalLevel::text2)
        .field("text3", &FinalLevel::text3)
        .field("text4", &FinalLevel::text4)
        .field("text5", &FinalLevel::text5)
        .field("text6", &FinalLevel::text6)
        .field("text7", &FinalLevel::text7)
        .field("text8", &FinalLevel::text8)
        .field("text9", &FinalLevel::text9)
        .field("text10", &FinalLevel::text10)
        .field("text11", &FinalLevel::text11)
        .field("textEnd", &FinalLevel::textEnd)
        .field("textEndTransform", &FinalLevel::textEndTransform)
        .field("playerEndBeam", &FinalLevel::playerEndBeam);
}

// Fetches the pointers afresh on each call, in the order text1 to text11. An entry is null when
// its text is absent, so callers must test each one.
std::array<eng::ui::Text*, 11> FinalLevel::texts() const {
    return {text1.get(), text2.get(), text3.get(), text4.get(), text5.get(), text6.get(),
            text7.get(), text8.get(), text9.get(), text10.get(), text11.get()};
}

// Hides the companion through its alpha alone and takes away its collider, so it is neither seen
// nor touched. Nothing in this class brings either back.
void FinalLevel::onStart() {
    if (auto* sprite = companionSprite.get()) sprite->color.a = 0.0f;
    if (auto* collider = companionCollider.get()) collider->setEnabled(false);
}

// Copies only x from the cat; the text object keeps its own y and z. It runs every frame, before
// the ending as well, so a missing object is passed over without a log line that would repeat each
// frame.
void FinalLevel::onFrame() {
    eng::Object* follower = textEndTransform.get();
    eng::Object* cat = liquid0.get();
    if (!follower || !cat) return;
    eng::Vec3 p = follower->transform().position();
    p.x = cat->transform().position().x;
    follower->transform().setPosition(p);
}

void FinalLevel::onContactBegin(const eng::Collision& c) {
    if (eng::Object* other = c.otherObject.get()) touched(*other);
}

// The name is tested before the tag, so an object named as the door starts the ending whatever its
// tag is. Objects that match neither are ignored.
void FinalLevel::touched(eng::Object& other) {
    if (other.name() == names::kDoor)
        startSequence(FinalLevelShit());
    else if (other.tag() == tags::kPlayer)
        engine().loadScene(engine().activeSceneName());
}

eng::Sequence FinalLevel::FinalLevelShit() {
    // The flag is set before the first wait, so a further touch of the door during the ending
    // finds it set and cannot run a second fade over the same texts.
    if (finalLevelingStuff) co_return;
    finalLevelingStuff = true;
    eng::Engine& e = engine();

    // The scene's texts fade together, each from its own alpha, for as long as the first shows.
    if (text1) {
        // Only text1 ends this loop. From alpha 1.0 it takes about 100 steps, a second or a little
        // more; the others lose the same amount, so one that began at 0.4 ends below zero.
        while (text1 && text1->color.a > 0.0f) {
            for (eng::ui::Text* t : texts())
                if (t) t->color.a -= 0.01f;
            co_await eng::WaitSeconds{0.01f};
        }
    } else {
        reportMissing(*this, "text1");
    }
    co_await eng::WaitSeconds{2.0f};

    // Fifteen end lines in and out, then the last one, slowly, to stay.
    if (!textEnd) reportMissing(*this, "textEnd");
    // A line takes about 50 steps to appear and 100 to vanish, with waitTime after each. Without
    // textEnd the pauses still run: 15 rounds of 2 x 1.2 s make 36 s before the beam.
    for (int i = 0; i < kEndLineCount - 1; ++i) {
        if (textEnd) {
            textEnd->text = std::string(endLines()[i]);
            // textEnd is tested on every pass because the object may be gone after a wait.
            while (textEnd && textEnd->color.a < 1.0f) {
                textEnd->color.a += 0.02f;
                co_await eng::WaitSeconds{0.01f};
            }
        }
        co_await eng::WaitSeconds{waitTime};
        while (textEnd && textEnd->color.a > 0.0f) {
            textEnd->color.a -= 0.01f;
            co_await eng::WaitSeconds{0.01f};
        }
        co_await eng::WaitSeconds{waitTime};
    }
    if (textEnd) {
        textEnd->text = std::string(endLines()[kEndLineCount - 1]);
        // A tenth of the earlier step: about 500 steps, so at least some 5 s to full alpha. No
        // fade out follows.
        while (textEnd && textEnd->color.a < 1.0f) {
            textEnd->color.a += 0.002f;
            co_await eng::WaitSeconds{0.01f};
        }
    }
    co_await eng::WaitSeconds{1.0f};

    // The beam rises from the cat.
    if (eng::Object* cat = liquid0.get())
        e.instantiate(playerEndBeam, cat->transform().position(), eng::Quat{});
    else
        reportMissing(*this, names::kLeadBody);
    co_await eng::WaitSeconds{1.0f};

    // The new constraints replace the old set, so only rotation stays frozen and the body is free
    // to move.
    if (auto* body = game::findComponent<eng::RigidBody2D>(e, names::kLolYoureDed))
        body->setConstraints(eng::Constraints2D::FreezeRotation);
    else
        reportMissing(*this, names::kLolYoureDed);
    co_await eng::WaitSeconds{1.03f};

    auto* sound = object().getComponent<eng::AudioSource>();
    if (sound) sound->play();
    co_await eng::WaitSeconds{1.03f};

    // The component is looked up again, as a plain pointer from before the wait may no longer be
    // valid.
    if ((sound = object().getComponent<eng::AudioSource>())) sound->stop();
    if (auto* cover = game::findComponent<eng::ui::Image>(e, names::kLoadingImage)) {
        cover->transform().setLocalScale({1, 1, 1});
        cover->color = {0, 0, 0, 1};
    } else {
        reportMissing(*this, names::kLoadingImage);
    }
    // The counter is set outright, without a comparison, since kMainLevels is its highest value.
    // This comes before the 3 s wait, so leaving the game during it does not lose the progress.
    if (auto* record = game::findComponent<SaveProgress>(e, names::kSaveProgress)) {
        record->levelUnlock = scenes::kMainLevels;
        SaveDataWriter::SaveProgress(e);  // a failed write is logged; the credits follow anyway
    } else {
        reportMissing(*this, names::kSaveProgress);
    }
    co_await eng::WaitSeconds{3.0f};

    // Without a manager both calls are skipped silently and the credits still load.
    if (auto* manager = game::findComponent<TrophieManager>(e, names::kTrophieManager)) {
        flow::reportAchievement(*manager, "COMPLETE_WORLD_9");
        manager->CheckAdvancedTrophies();
    }
    e.loadScene(std::string(names::kCreditsScene));
}

}  // namespace game
