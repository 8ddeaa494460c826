// Every level file holds what its behaviours look up by name: the firewalls and walls its buttons
// name (with the emitters named after each firewall, under that firewall), the objects of the
// pack buttons, the pieces a checkpoint puts back and the checkpoint a death respawns at, the
// control hints of the levels whose hints the game rewords, the cameras of its track, and a hidden
// spot somewhere. Each level is loaded once; every test reads the problems of its own kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/setup.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"
#include "engine/render/post/post_effects.h"
#include "engine/ui/graphic.h"
#include "game/cat/controls/guide_text_changer.h"
#include "game/cat/health/check_point.h"
#include "game/cat/health/checkpoint_logic.h"
#include "game/flow/achievements/i_was_always_there.h"
#include "game/level_objects/buttons/physical_button.h"
#include "game/level_objects/buttons/press_button.h"
#include "game/level_objects/buttons/real_companion_button.h"
#include "game/level_objects/pack/level_pack1_physical_button.h"
#include "game/presentation/camera/follow_player.h"
#include "game/presentation/camera/lp2_camera.h"
#include "game/presentation/camera/main_camera.h"
#include "game/presentation/camera/main_camera_lp1.h"
#include "tests/support/game_engine.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

// Walks the level folder and its subfolders and keeps each file's stem, so W1L1.level gives W1L1.
// The error_code forms don't throw: a folder that can't be read ends the loop with what was
// gathered so far, and the count test then reports the shortfall.
std::vector<std::string> levelNames() {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(fs::path(GAME_ASSETS_DIR) / "levels", ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().extension() == ".level") out.push_back(it->path().stem().string());
    // Directory iteration has no promised order; sorting keeps the load order and the order of the
    // reported problems the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// Climbs from o through its parents and compares addresses, not names. The object itself counts as
// inside, and a null o gives false.
bool inside(const eng::Object* o, const eng::Object& root) {
    for (const eng::Object* p = o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The control hints a level's rewording rules act on: by name where the rules name them.
struct HintRule {
    std::string_view level;
    std::vector<std::string_view> names;  // empty: any hint object with a text
};
// A rule with an empty name list still asks for at least one hint in its level, and a text on
// every hint found there; the names only add to that.
const std::vector<HintRule>& hintRules() {
    static const std::vector<HintRule> rules = {
        {"W1L1", {"Guide Text", "Guide Text 2", "Guide Text 3/1", "Guide + Text Liquid", "Guide Text Controller"}},
        {"W2L1", {}},
        {"W4L1", {}},
        {"W6L2", {}},
        {"W9L7", {"Guide Text Fly", "Guide Text Fly Controller"}},
    };
    return rules;
}

enum class Kind { Buttons, Firewalls, Checkpoints, Hints, Cameras };

// The suite set-up loads every level once and files what it finds in static lists; the tests only
// read those lists. A new check therefore belongs in check(), with a Kind that some test reads.
class LevelData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Made before the engine because the engine's options point into it, and deleted after the
        // engine for the same reason.
        dir_ = new testing_support::TempDir;
        eng::RunOptions o = testing_support::optionsIn(*dir_);
        o.noDraw = true;
        std::string error;
        // release() hands ownership to the raw static pointer, so TearDownTestSuite has to delete
        // it.
        engine_ = app::makeEngine(o, error).release();
        ASSERT_NE(engine_, nullptr) << error;
        // Done once, ahead of the loop, so these objects already exist when the first level loads.
        app::createPersistentObjects(*engine_);
        problems_ = new std::map<Kind, std::vector<std::string>>;
        hiddenSpots_ = new std::vector<std::string>;
        levels_ = levelNames();
        for (const std::string& name : levels_) {
            // A level that fails to load is filed under Buttons, so the button test is the one
            // that fails for it. Its checks are skipped, because they would look at a scene that
            // isn't this level.
            if (!engine_->loadSceneNow(name)) {
                (*problems_)[Kind::Buttons].push_back(name + ": does not load");
                continue;
            }
            check(name);
        }
    }
    static void TearDownTestSuite() {
        // The engine hears of the quit while it is still whole, before the delete. The guard
        // covers a set-up that stopped without an engine; the deletes themselves accept null.
        if (engine_) engine_->notifyQuit();
        delete engine_;
        delete problems_;
        delete hiddenSpots_;
        delete dir_;
        engine_ = nullptr;
    }

    // Keeps each line once. The same firewall is checked for every button that names it and again
    // in the level-wide pass, and its collider and emitter messages don't mention the button, so
    // two buttons on one faulty wall would otherwise repeat them.
    static void problem(Kind k, const std::string& level, const std::string& what) {
        auto& list = (*problems_)[k];
        const std::string line = level + ": " + what;
        if (std::find(list.begin(), list.end(), line) == list.end()) list.push_back(line);
    }

    static std::string list(Kind k) {
        std::string out;
        for (const std::string& p : (*problems_)[k]) out += "\n  " + p;
        return out;
    }

    // The firewall named `name`: found, solid, and opened through three emitters of its own.
    static void checkFirewall(const std::string& level, std::string_view name, const std::string& who) {
        eng::Engine& e = *engine_;
        eng::Object* wall = e.find(name);
        // Nothing further can be checked without the wall, so this ends here. It counts as a
        // button problem, while faults in a wall that exists go under Firewalls.
        if (!wall) return problem(Kind::Buttons, level, who + " opens " + inQuotes(name) + ", which the level lacks");
        if (!wall->getComponent<eng::BoxCollider2D>())
            problem(Kind::Firewalls, level, "firewall " + inQuotes(name) + " has no box collider to switch off");
        for (const std::string& part : game::firewallEmitterNames(name)) {
            // The search covers the whole scene, not just the wall's children. An emitter with the
            // right name in the wrong place is thus found, and gets its own message below instead
            // of being called absent.
            eng::Object* emitter = e.find(part);
            if (!emitter || !emitter->getComponent<eng::ParticleEmitter>())
                problem(Kind::Firewalls, level, "firewall " + inQuotes(name) + " has no emitter " + inQuotes(part));
            else if (!inside(emitter, *wall))
                problem(Kind::Firewalls, level, inQuotes(part) + " is not part of firewall " + inQuotes(name));
        }
    }

    // Works for any button type that has object(), buttonNumber and interaction, which lets both
    // floor button classes share these checks.
    template <class Button>
    static void checkFloorButtons(const std::string& level) {
        for (Button* b : engine_->findComponents<Button>()) {
            const std::string who = "button " + inQuotes(b->object().name());
            const auto target = game::buttonTarget(b->buttonNumber);
            // An empty result means the number maps to no action, so there is no target name left
            // to check for this button.
            if (!target) {
                problem(Kind::Buttons, level, who + " has number " + std::to_string(b->buttonNumber) + ", which does nothing");
                continue;
            }
            // The field is a float but is compared exactly: 0, 1, 2 and 3 pass, while 2.5 or -1 is
            // reported.
            if (b->interaction != 0.0f && b->interaction != 1.0f && b->interaction != 2.0f && b->interaction != 3.0f)
                problem(Kind::Buttons, level, who + " can be pressed by nobody");
            // A firewall needs its collider and emitters as well as its name; any other target
            // only has to exist, since it is simply removed.
            if (target->firewall)
                checkFirewall(level, target->name, who);
            else if (!engine_->find(target->name))
                problem(Kind::Buttons, level, who + " removes " + inQuotes(target->name) + ", which the level lacks");
        }
    }

    // Reads whichever scene the engine holds now, so it must follow a successful load of that same
    // level. The name passed in labels the messages and picks the rules that depend on the level.
    static void check(const std::string& level) {
        eng::Engine& e = *engine_;
        checkFloorButtons<game::PhysicalButton>(level);
        checkFloorButtons<game::RealCompanionButton>(level);
        for (auto* b : e.findComponents<game::LevelPack1PhysicalButton>()) {
            const std::string who = "pack button " + inQuotes(b->object().name());
            // The two flags are independent: a button with both set needs both objects, and one
            // with neither set is reported as doing nothing.
            if (b->destroy && !b->destroyableObject.get()) problem(Kind::Buttons, level, who + " has nothing to put out");
            if (b->teleport && !b->teleportObject.get()) problem(Kind::Buttons, level, who + " has nothing to bring");
            if (!b->destroy && !b->teleport) problem(Kind::Buttons, level, who + " does nothing");
        }
        // Every firewall of the level, pressed or not, carries the emitters named after it.
        for (float n : {0.0f, 1.0f, 4.0f, 5.0f, 6.0f})
            if (const auto target = game::buttonTarget(n); target && e.find(target->name))
                checkFirewall(level, target->name, "firewall");

        // Checkpoints: the pieces put back in this level, and the place a death respawns at.
        const auto pieces = game::CheckpointLogic::objectsLookedUpIn(level);
        const bool hasLogic = !e.findComponents<game::CheckpointLogic>().empty();
        // The list of pieces and the component must agree in both directions: pieces without a
        // logic are never put back, and a logic without pieces has no work in this level.
        if (!pieces.empty() && !hasLogic)
            problem(Kind::Checkpoints, level, "no checkpoint puts its pieces back");
        if (pieces.empty() && hasLogic)
            problem(Kind::Checkpoints, level, "a checkpoint logic that has nothing to put back here");
        for (std::string_view piece : pieces)
            if (!e.find(piece)) problem(Kind::Checkpoints, level, "the checkpoint puts back " + inQuotes(piece) + ", which the level lacks");
        if (!e.findComponents<game::CheckPoint>().empty()) {
            // The respawn place is known by name alone, so exactly one object may carry it: none
            // leaves nowhere to return to, and two make the choice ambiguous. Levels without a
            // checkpoint trigger aren't held to this.
            const auto places = e.findAll("Checkpoint");
            if (places.size() != 1)
                problem(Kind::Checkpoints, level,
                        "a checkpoint trigger with " + std::to_string(places.size()) + " objects named \"Checkpoint\" to respawn at");
        }

        // Hints the game rewords in this level.
        for (const HintRule& rule : hintRules()) {
            if (rule.level != level) continue;
            const auto hints = e.findComponents<game::GuideTextChanger>();
            if (hints.empty()) problem(Kind::Hints, level, "no control hint");
            for (auto* h : hints)
                if (!h->object().getComponent<eng::ui::Text>())
                    problem(Kind::Hints, level, "hint " + inQuotes(h->object().name()) + " has no text");
            for (std::string_view n : rule.names) {
                eng::Object* o = e.find(n);
                if (!o || !o->getComponent<game::GuideTextChanger>()) problem(Kind::Hints, level, "no hint " + inQuotes(n));
            }
        }

        // Cameras by track.
        const bool companion = level.rfind("LP1L", 0) == 0, reset = level.rfind("LP2L", 0) == 0;
        // The track is read from the start of the name: LP1L17 takes this branch, LP2L3 sets
        // reset, and W6L2 sets neither and is held to the main levels' camera.
        if (companion) {
            eng::Object* cam = e.find("Main Camera LP1");
            if (!cam || !cam->getComponent<game::MainCameraLP1>() || !cam->getComponent<game::FollowPlayer>() ||
                !cam->getComponent<eng::Bloom>() || !cam->getComponent<eng::VignetteAndChromaticAberration>() ||
                !cam->getComponent<eng::SunShafts>())
                problem(Kind::Cameras, level, "no \"Main Camera LP1\" with the pack's set-up, bloom, vignette and sun shafts");
            if (e.find("Main Camera")) problem(Kind::Cameras, level, "a \"Main Camera\" beside the pack's camera");
        } else {
            eng::Object* cam = e.find("Main Camera");
            const bool main = cam && cam->getComponent<game::MainCamera>();
            const bool lp2 = cam && cam->getComponent<game::LP2Camera>();
            if (!cam || !cam->getComponent<game::FollowPlayer>()) problem(Kind::Cameras, level, "no \"Main Camera\" following the cat");
            // Each track wants its own set-up component and not the other's, so a camera carrying
            // both fails on either track. With no camera at all, both flags are false and a level
            // gets this kind of line as well as the one above.
            if (reset && (!lp2 || main)) problem(Kind::Cameras, level, "the camera's set-up is not the reset pack's");
            if (!reset && (!main || lp2)) problem(Kind::Cameras, level, "the camera's set-up is not the main levels'");
        }

        // Collected across all levels rather than filed as a problem, because the rule concerns
        // the total. The suffix, which also covers a spot with no collider, is the text the last
        // test searches for.
        for (auto* spot : e.findComponents<game::iWasAlwaysThere>()) {
            auto* trigger = spot->object().getComponent<eng::Collider>();
            hiddenSpots_->push_back(level + (trigger && trigger->isTrigger() ? "" : " (not a trigger)"));
        }
    }

    // GoogleTest builds a new fixture object for each test, so results shared between tests have
    // to be static.
    static testing_support::TempDir* dir_;
    static eng::Engine* engine_;
    static std::map<Kind, std::vector<std::string>>* problems_;
    static std::vector<std::string>* hiddenSpots_;
    static std::vector<std::string> levels_;
};

testing_support::TempDir* LevelData::dir_ = nullptr;
eng::Engine* LevelData::engine_ = nullptr;
std::map<Kind, std::vector<std::string>>* LevelData::problems_ = nullptr;
std::vector<std::string>* LevelData::hiddenSpots_ = nullptr;
std::vector<std::string> LevelData::levels_;

}  // namespace

TEST_F(LevelData, EveryLevelFileIsChecked) {
    // 130 is 90 main, 30 companion and 10 reset levels. The names of files are counted, loaded or
    // not; without this, an empty folder would let the problem tests pass with nothing checked.
    EXPECT_EQ(levels_.size(), 130u) << "the main track, the companion pack and the reset pack";
}

TEST_F(LevelData, EveryButtonFindsWhatItOpensOrRemoves) { EXPECT_TRUE((*problems_)[Kind::Buttons].empty()) << list(Kind::Buttons); }

TEST_F(LevelData, EveryFirewallIsOpenedThroughItsOwnEmitters) {
    EXPECT_TRUE((*problems_)[Kind::Firewalls].empty()) << list(Kind::Firewalls);
}

TEST_F(LevelData, EveryCheckpointFindsItsPiecesAndItsRespawnPlace) {
    EXPECT_TRUE((*problems_)[Kind::Checkpoints].empty()) << list(Kind::Checkpoints);
}

TEST_F(LevelData, TheLevelsWhoseHintsAreRewordedHoldThem) { EXPECT_TRUE((*problems_)[Kind::Hints].empty()) << list(Kind::Hints); }

TEST_F(LevelData, EachTrackHasItsOwnCamera) { EXPECT_TRUE((*problems_)[Kind::Cameras].empty()) << list(Kind::Cameras); }

TEST_F(LevelData, OneLevelHidesTheSpotOfItsAchievement) {
    // Must be an ASSERT: the next line reads element 0, which doesn't exist when no level holds a
    // spot.
    ASSERT_EQ(hiddenSpots_->size(), 1u) << "levels holding a hidden spot: " << hiddenSpots_->size();
    EXPECT_EQ((*hiddenSpots_)[0].find("not a trigger"), std::string::npos) << (*hiddenSpots_)[0];
}
