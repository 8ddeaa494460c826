// Whole roads through the game as a player takes them: the boot scene, the intro, the main menu
// and the level select by their buttons, then level after level, each played by its solution as
// it loads, through the track's credits back to the menu; the save file on disk and the menu at
// the end. Drawing is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/ui/selectable.h"
#include "game/shared/scene_names.h"
#include "tests/menus/level_select/level_select_fixture.h"
#include "tests/support/game_road.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
using game::scenes::Level;
using game::scenes::Track;
using level_select_test::LevelSelect;

// The solutions beside the level files, by scene name (a level file without one maps to an
// empty path).
const std::map<std::string, fs::path>& levelFiles() {
    static const std::map<std::string, fs::path> found = [] {
        std::map<std::string, fs::path> out;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(fs::path(GAME_ASSETS_DIR) / "levels", ec), end; !ec && it != end;
             it.increment(ec))
            if (it->path().extension() == ".level") {
                fs::path solution = it->path();
                solution.replace_extension(".solution");
                out[it->path().stem().string()] = fs::exists(solution) ? solution : fs::path{};
            }
        return out;
    }();
    return found;
}

// The keys a level's input lets go of in its first frame, so nothing held at the last door (or
// in the menu) carries over.
const std::vector<std::string> kLetGo = {"LeftArrow", "RightArrow", "UpArrow", "DownArrow", "Space", "Z"};

// `script` with every key of kLetGo let go in its first frame, its frame numbers kept: merged into
// the script's own first frame when it has one (keys that line presses stay pressed), or a line
// of its own before the script's first numbered line.
std::string lettingGoFirst(const std::string& script) {
    std::istringstream in(script);
    std::string line, before;
    while (std::getline(in, line)) {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first != std::string::npos && line[first] == '#') {
            before += line + "\n";
            continue;
        }
        nlohmann::json j = first == std::string::npos ? nlohmann::json::object()
                                                      : nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) break;  // left for the script reader to report
        if (j.contains("frame") && j["frame"] != 1) break;
        const nlohmann::json pressed = j.value("press", nlohmann::json::array());
        nlohmann::json released = j.value("release", nlohmann::json::array());
        for (const std::string& k : kLetGo)
            if (std::find(pressed.begin(), pressed.end(), k) == pressed.end() &&
                std::find(released.begin(), released.end(), k) == released.end())
                released.push_back(k);
        j["release"] = released;
        std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return before + j.dump() + "\n" + rest;
    }
    return nlohmann::json{{"release", kLetGo}}.dump() + "\n" + script;
}

// The input for one scene of the road: the level's solution, every other key let go in its first
// frame. A level with no file yet is its stand-in room, walked by holding Right, let go and
// pressed again every two seconds; a scene that is no level gets only the keys let go.
std::string roadInput(const std::string& scene) {
    if (!game::scenes::levelOf(scene)) return lettingGoFirst("");
    if (auto it = levelFiles().find(scene); it != levelFiles().end())
        return lettingGoFirst(it->second.empty() ? "" : testing_support::readFile(it->second));
    std::string walk;
    for (int f = 5; f < 60 * 60; f += 120)
        walk += "{\"frame\": " + std::to_string(f) + ", \"release\": [\"RightArrow\"]}\n{\"press\": [\"RightArrow\"]}\n";
    return lettingGoFirst(walk);
}

// The scenes of a track from play position `first` to `last`, in play order.
std::vector<std::string> track(Track t, int first, int last) {
    std::vector<std::string> out;
    for (int n = first; n <= last; ++n) out.push_back(game::scenes::sceneOf(Level{t, n}));
    return out;
}

// Plays a road on from the next scene load: each scene gets its input as it loads, and every
// scene entered is recorded with the save file's counters at that moment.
class Road {
public:
    explicit Road(road::TestGame& g) : g_(g) {
        listener_ = g.e().onActiveSceneChanged([this](const std::string&, const std::string& now) { enter(now); });
    }
    ~Road() { g_.e().removeSceneChangedListener(listener_); }
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;

    // Frames until `scene` is active, or -1 after maxFrames, when an input could not be read, when
    // a level is loaded again (the cat died) or when one takes longer than a solution may.
    int playUntil(std::string_view scene, int maxFrames) {
        const int frames = g_.runUntil(
            [&] {
                if (++inScene_ > kLevelFrames && game::scenes::levelOf(g_.scene()))
                    fault = "no exit from " + g_.scene() + " in three minutes";
                return g_.scene() == scene || !fault.empty();
            },
            maxFrames);
        return fault.empty() ? frames : -1;
    }
    // The scenes entered so far, for a failure message.
    std::string entered() const {
        std::string out;
        for (const std::string& s : scenes) out += (out.empty() ? "" : " ") + s;
        return out;
    }
    // A counter of the save file on disk ("levelUnlock", ...); -1 when there is none.
    int saved(const std::string& counter) const {
        const auto j = nlohmann::json::parse(testing_support::readFile(savePath()), nullptr, false);
        return j.is_object() && j.contains(counter) && j[counter].is_number_integer() ? j[counter].get<int>() : -1;
    }
    // The save file's "levelUnlock" on entering each level of `scenes`, in order.
    std::vector<int> mainCounterOnEntering(const std::vector<std::string>& scenes) const {
        std::vector<int> out;
        for (const std::string& s : scenes)
            for (const auto& [name, counter] : mainCounterAt)
                if (name == s) {
                    out.push_back(counter);
                    break;
                }
        return out;
    }

    std::vector<std::string> scenes;
    std::vector<std::pair<std::string, int>> mainCounterAt;
    std::string fault;

private:
    std::string savePath() const { return g_.platform().persistentDataPath() + "/savedata.sav"; }
    void enter(const std::string& now) {
        if (!scenes.empty() && scenes.back() == now && fault.empty()) fault = "the cat died in " + now;
        inScene_ = 0;
        scenes.push_back(now);
        mainCounterAt.emplace_back(now, saved("levelUnlock"));
        auto script = eng::InputScript::parse(roadInput(now), now, fault);
        if (script) g_.input().script() = std::move(*script);
    }

    static constexpr int kLevelFrames = 3 * 60 * 60;  // the solution replays' limit
    road::TestGame& g_;
    int listener_ = 0;
    int inScene_ = 0;
};

// Boot, intro, "Main Menu", start: the level select has come in.
void bootToTheLevelSelect(LevelSelect& ls) {
    ls.g.boot();
    ASSERT_EQ(ls.g.runUntilScene("Intro", 2), 1);
    ASSERT_GT(ls.g.runUntilScene("Main Menu", 700), 0);
    ls.g.runFrames(1);
    ASSERT_GT(ls.enter(), 0) << "the level select never came in";
}

constexpr int kMinute = 60 * 60;

}  // namespace

// The first three worlds from a fresh save as a player starts them: boot, the intro, the menu,
// start, the first room; then every level by its solution as it loads. Every exit leads to the
// next level, nobody dies (a death reloads the level), the road ends at "W4L1", and the save file
// on disk then opens the fourth world. The menu's first start writes the settings panel's
// defaults, so the levels are played in the look a player has.
TEST(LevelRoad, TheFirstThirtyLevelsFromBootLeaveTheFourthWorldOpenOnDisk) {
    LevelSelect ls({}, {.levels = true});
    bootToTheLevelSelect(ls);
    Road road(ls.g);
    ls.g.click("Level 1");
    ASSERT_GT(road.playUntil("W4L1", 20 * kMinute), 0) << road.fault << "; stopped in " << ls.g.scene() << " after "
                                                         << road.entered();
    EXPECT_EQ(road.scenes, track(Track::Main, 1, 31));
    EXPECT_EQ(road.saved("levelUnlock"), 30);
    EXPECT_EQ(ls.g.failures(), std::vector<std::string>{});
    RecordProperty("frames_played", ls.g.frames);  // the road's length, in the XML report
}

namespace {

float scaleOf(road::TestGame& g, const std::string& name) {
    eng::Object* o = g.find(name);
    return o ? o->transform().localScale().x : -1.0f;
}

}  // namespace

// The whole main track from a fresh save, as a player finishes it: boot, the menu, the level
// select, all ninety levels by their solutions, the ending's "Credits" and back to "Main Menu".
// Each world's first level is entered with the previous worlds on disk; the save ends at 90; the
// menu then opens the extras and both packs and shows the unlock notice once, a second after it
// comes in, and never on a later visit.
TEST(LevelRoad, TheWholeMainTrackFromBootEndsInTheMenuWithEverythingOpen) {
    LevelSelect ls({}, {.levels = true});
    bootToTheLevelSelect(ls);
    {
        Road road(ls.g);
        ls.g.click("Level 1");
        ASSERT_GT(road.playUntil("Main Menu", 75 * kMinute), 0) << road.fault << "; stopped in " << ls.g.scene()
                                                                << " after " << road.entered();
        std::vector<std::string> expected = track(Track::Main, 1, 90);
        expected.insert(expected.end(), {"Credits", "Main Menu"});
        EXPECT_EQ(road.scenes, expected);
        std::vector<std::string> firstLevels;
        std::vector<int> worldsBefore;
        for (int w = 1; w <= 9; ++w) {
            firstLevels.push_back(game::scenes::mainLevelScene(w, 1));
            worldsBefore.push_back(10 * (w - 1));
        }
        firstLevels.push_back("Credits");
        worldsBefore.push_back(90);
        EXPECT_EQ(road.mainCounterOnEntering(firstLevels), worldsBefore) << "levelUnlock on disk on entering each world";
        EXPECT_EQ(road.saved("levelUnlock"), 90);
    }

    // The menu after the ending: the extras button shown, the cat of the menu gone, both packs open.
    ls.g.runFrames(1);
    EXPECT_TRUE(ls.active("Extras Button"));
    EXPECT_EQ(ls.g.find("Player"), nullptr);
    for (int pack : {1, 2}) {
        const std::string button = "Level Pack " + std::to_string(pack) + " Button";
        auto* selectable = ls.any(button) ? ls.any(button)->getComponent<eng::ui::Selectable>() : nullptr;
        ASSERT_NE(selectable, nullptr) << button;
        EXPECT_TRUE(selectable->interactable()) << button;
    }
    EXPECT_EQ(ls.text("Level Pack 1 Button Text"), "Companion pack");
    EXPECT_EQ(ls.text("Level Pack 2 Button Text"), "Reset pack");

    // The notice: hidden on arrival, shown a second later with its button selected, the stored key
    // cleared on disk at once.
    EXPECT_EQ(scaleOf(ls.g, "Unlock Notification"), 0.0f);
    const int shownAfter = ls.g.runUntil([&] { return scaleOf(ls.g, "Unlock Notification") == 1.0f; }, 120);
    EXPECT_GE(shownAfter, 55);
    EXPECT_LE(shownAfter, 65);
    EXPECT_EQ(ls.g.selectedName(), "Unlock Notification Done Button");
    auto stored = nlohmann::json::parse(testing_support::readFile(ls.g.folder() / "config" / "settings.json"), nullptr, false);
    EXPECT_EQ(stored.value("ShowUnlockMessage", -1), 0) << stored.dump();
    ls.g.click("Unlock Notification Done Button");
    EXPECT_EQ(ls.g.find("Unlock Notification"), nullptr);

    // The extras open as a player opens them.
    ls.g.click("Extras Button");
    ls.g.runFrames(60);
    EXPECT_EQ(ls.any("Extras Screen")->transform().localPosition().y, 0.0f);

    // A later visit to the menu shows no notice.
    ls.g.e().loadScene("Main Menu");
    ASSERT_GT(ls.g.runUntilScene("Main Menu", 2), 0);
    ls.g.runFrames(180);
    EXPECT_EQ(scaleOf(ls.g, "Unlock Notification"), 0.0f);
    EXPECT_EQ(ls.g.failures(), std::vector<std::string>{});
    RecordProperty("frames_played", ls.g.frames);
}

// Both packs in turn from a save that has finished the main track, as a player plays them: boot,
// the menu, start, the companion pack's button and its first room, LP1L1 to LP1L30 and "LP1 Credits"
// back to "Main Menu"; then start again, the reset pack's button and its first room ("Reset Level
// 10"), LP2L10 down to LP2L1 and "LP2 Credits" back to "Main Menu". The save file on disk then
// holds both packs finished and the main track untouched.
TEST(LevelRoad, BothPacksInTurnFromBootLeaveThemFinishedOnDisk) {
    LevelSelect ls({.main = 90}, {.levels = true});
    bootToTheLevelSelect(ls);
    Road road(ls.g);
    ls.g.click("Level Pack 1 Button");
    ASSERT_GT(ls.runUntilIdle(), 0);
    ASSERT_EQ(ls.menu().world, 10) << "the companion pack's first phase is shown";
    ls.g.click("Companion Level 1");
    ASSERT_GT(road.playUntil("Main Menu", 60 * kMinute), 0) << road.fault << "; stopped in " << ls.g.scene()
                                                            << " after " << road.entered();
    std::vector<std::string> expected = track(Track::Companion, 1, 30);
    expected.insert(expected.end(), {"LP1 Credits", "Main Menu"});
    EXPECT_EQ(road.scenes, expected);
    EXPECT_EQ(road.saved("levelUnlockCompanion"), 30);

    ls.g.runFrames(1);
    ASSERT_GT(ls.enter(), 0) << "the level select never came in again";
    ls.g.click("Level Pack 2 Button");
    ASSERT_GT(ls.runUntilIdle(), 0);
    ASSERT_EQ(ls.menu().world, 40) << "the reset pack is shown";
    road.scenes.clear();
    ls.g.click("Reset Level 10");
    ASSERT_GT(road.playUntil("Main Menu", 30 * kMinute), 0) << road.fault << "; stopped in " << ls.g.scene()
                                                            << " after " << road.entered();
    expected = track(Track::Reset, 1, 10);
    expected.insert(expected.end(), {"LP2 Credits", "Main Menu"});
    EXPECT_EQ(road.scenes, expected);
    EXPECT_EQ(road.saved("levelUnlockReset"), 10);
    EXPECT_EQ(road.saved("levelUnlockCompanion"), 30);
    EXPECT_EQ(road.saved("levelUnlock"), 90);
    EXPECT_EQ(ls.g.failures(), std::vector<std::string>{});
    RecordProperty("frames_played", ls.g.frames);
}
