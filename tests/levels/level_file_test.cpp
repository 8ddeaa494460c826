// Level files: the grid read into a scene, merged solids, placements, and refused files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/setup.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/platform.h"
#include "engine/render/post/post_effects.h"
#include "game/flow/levels/level_file.h"
#include "game/shared/names.h"
#include "game/shared/settings_first_run.h"
#include "tests/support/game_engine.h"
#include "tests/support/harness.h"

using game::levels::sceneOfLevel;
using eng::Json;

namespace {

// The origin is the lower left corner of the map, and the last row is the lowest. With origin (-2,
// -1), the cell in column c, counted from 0, has its centre at x = -2 + c + 0.5. The bottom row's
// centre is at y = -0.5, and each row above it lies one unit higher. The expected positions in the
// tests below rest on this, so changing the origin here shifts them all.
Json level(const std::vector<std::string>& map, Json legend = nullptr) {
    // A null legend stands for "use the common one". The hero is not in it, so a test that needs
    // 'H' passes its own legend.
    if (legend.is_null())
        legend = Json::parse(R"({"#": {"solid": "Floor"}, "|": {"solid": "Wall"}, "C": "cat", "D": "door",
                                 "^": {"template": "Spike", "offset": [0, -0.25]}})");
    return {{"origin", {-2, -1}}, {"legend", legend}, {"map", map}};
}

// Returns copies, in scene order. An object without a tag counts as having an empty one, so it is
// passed over instead of failing the lookup.
std::vector<Json> withTag(const Json& scene, const std::string& tag) {
    std::vector<Json> out;
    for (const auto& o : scene["objects"])
        if (o.value("tag", "") == tag) out.push_back(o);
    return out;
}

}  // namespace

TEST(LevelFile, SolidsMergeIntoFewRectanglesAndPlacementsSitOnTheirCells) {
    Json frame = {{"objects", {{{"name", "Main Camera"}}}}};
    auto scene = sceneOfLevel(level({"|....D", "|C.^..", "######", "######"}), frame, "test.level");
    ASSERT_TRUE(scene);
    const Json& objects = (*scene)["objects"];
    EXPECT_EQ(objects[0]["name"], "Main Camera") << "the shared frame comes first";
    // Two rows of six floor cells are one rectangle; the wall column is another.
    auto floors = withTag(*scene, "Floor");
    // The count is asserted before the index is used, so a scene without floors ends the test here
    // instead of reading past an empty vector.
    ASSERT_EQ(floors.size(), 1u);
    EXPECT_EQ(floors[0]["scale"], Json::array({6.0, 2.0, 1}));
    // A position is the centre of its rectangle: six columns from x -2 to 4 give 1, and two rows
    // from y -1 to 1 give 0.
    EXPECT_EQ(floors[0]["position"], Json::array({1.0, 0.0, 0}));
    auto walls = withTag(*scene, "Wall");
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0]["scale"], Json::array({1.0, 2.0, 1}));
    // These stay false both when the object is missing and when it sits elsewhere, so one check
    // covers both.
    bool cat = false, door = false, spike = false;
    for (const auto& o : objects) {
        // The cat is in column 1 with two rows below it: x = -2 + 1 + 0.5 = -0.5 and y = -1 + 2 +
        // 0.5 = 1.5. The spike's centre is also at y 1.5, and its legend offset of -0.25 lowers it
        // to 1.25. Halves and quarters are exact in binary, so comparing with == holds.
        if (o.value("template", "") == "Cat") cat = o["position"] == Json::array({-0.5, 1.5, 0.0});
        if (o.value("template", "") == "Exit Door") door = o["position"] == Json::array({3.5, 2.5, 0.0});
        if (o.value("template", "") == "Spike") spike = o["position"] == Json::array({1.5, 1.25, 0.0});
    }
    EXPECT_TRUE(cat);
    EXPECT_TRUE(door);
    EXPECT_TRUE(spike);
}

TEST(LevelFile, AHeroLevelHoldsTheBlockAndItsCountdownInTheHudAndThePackDoor) {
    Json legend = Json::parse(R"({"#": {"solid": "Floor"}, "H": "hero", "D": "door"})");
    // The door's template is chosen by the caller from the level's name and handed in; the 'D' in
    // the map only says where it goes.
    auto scene = sceneOfLevel(level({"H...D", "#####"}, legend), {}, "LP1L3.level", game::levels::doorTemplateFor("LP1L3"));
    ASSERT_TRUE(scene);
    bool hero = false, timer = false, door = false, cat = false;
    for (const auto& o : (*scene)["objects"]) {
        const std::string t = o.value("template", "");
        // Each flag keeps its value once set, so the objects that follow cannot clear it.
        hero = hero || (t == "Real Companion" && o["position"] == Json::array({-1.5, 0.5, 0.0}));
        // Nothing in the map or legend asks for the countdown: the hero's cell alone brings it in,
        // and it must hang under the Canvas.
        timer = timer || (t == "Real Companion Timer" && o.value("parent", "") == "Canvas");
        door = door || t == "LP1 Exit Door";
        cat = cat || t == "Cat";
    }
    EXPECT_TRUE(hero);
    EXPECT_TRUE(timer);
    EXPECT_TRUE(door);
    EXPECT_FALSE(cat);
    EXPECT_EQ(game::levels::doorTemplateFor("LP2L10"), "LP2 Exit Door");
    EXPECT_EQ(game::levels::doorTemplateFor("W3L4"), "Exit Door");
}

TEST(LevelFile, AHeroLevelThatPlacesItsOwnCountdownGetsNoSecond) {
    Json legend = Json::parse(R"({"#": {"solid": "Floor"}, "H": "hero"})");
    Json own = Json::parse(R"({"template": "Real Companion Timer", "name": "Real Companion Timer", "parent": "Canvas",
                               "components": [{"type": "RealCompanionTimer", "time": 60}]})");
    Json placed = level({"H..", "###"}, legend);
    // Entries of the file's "objects" list go into the scene beside what the map places.
    placed["objects"] = Json::array({own});
    auto scene = sceneOfLevel(placed, {}, "LP1L30.level", game::levels::doorTemplateFor("LP1L30"));
    ASSERT_TRUE(scene);
    std::vector<Json> timers;
    for (const auto& o : (*scene)["objects"])
        if (o.value("name", "") == "Real Companion Timer") timers.push_back(o);
    ASSERT_EQ(timers.size(), 1u);
    // The whole object is compared, so a countdown that was rebuilt or had its time of 60 changed
    // would fail too.
    EXPECT_EQ(timers[0], own) << "the level's own countdown, with its time";
}

// A pack level shows the hero through the pack's own camera, whose bloom flashes with each boost.
TEST(LevelFile, APackLevelsCameraFlashesWithTheHerosBoost) {
    // Declared before the engine, so it is destroyed after it.
    testing_support::TempDir dir;
    eng::RunOptions o = testing_support::optionsIn(dir);
    o.noDraw = true;
    std::string error;
    auto e = app::makeEngine(o, error);
    ASSERT_TRUE(e) << error;
    // The settings of a player's first start, which turn the pack's bloom on.
    auto* platform = e->module<eng::Platform>();
    ASSERT_NE(platform, nullptr);
    // Written before the persistent objects are made and the scene is loaded, so both start with
    // these settings in place.
    game::applySettingsFirstRunAndRepairs(platform->settings(), platform->identity());
    app::createPersistentObjects(*e);
    ASSERT_TRUE(e->loadSceneNow("LP1L1"));
    EXPECT_EQ(e->find("Main Camera"), nullptr);
    eng::Object* camera = e->find("Main Camera LP1");
    ASSERT_NE(camera, nullptr);
    auto script = eng::InputScript::parse(R"({"frame": 60, "press": ["RightArrow"]}
{"frame": 90, "press": ["Space"]}
{"release": ["Space", "RightArrow"]})", "boost", error);
    ASSERT_TRUE(script) << error;
    // Installed before the first frame is run, so no press in the script is missed.
    e->module<eng::Input>()->script() = std::move(*script);
    float brightest = 0.0f;
    // Space goes down at frame 90, so a hundred frames leave about ten in which to see the flash.
    for (int f = 0; f < 100; ++f) {
        e->runFrame();
        // The peak is kept because the flash may have faded by the last frame. Without a bloom
        // component it stays 0 and the check below fails.
        if (const auto* bloom = camera->getComponent<eng::Bloom>()) brightest = std::max(brightest, bloom->intensity);
    }
    e->notifyQuit();
    EXPECT_GT(brightest, 0.4f) << "the boost lit up the bloom";
}

TEST(LevelFile, MergingCoversEveryCellOnceWhateverTheShape) {
    const std::vector<std::string> map = {"C...........", "##..###..#..", "###.####.##.", "############"};
    auto scene = sceneOfLevel(level(map), {}, "shape.level");
    ASSERT_TRUE(scene);
    double area = 0;
    // An overlap between rectangles would raise this sum and a gap would lower it. The map holds 6
    // + 9 + 12 = 27 solid cells, so the areas must add up to 27.
    for (const auto& o : withTag(*scene, "Floor")) area += o["scale"][0].get<double>() * o["scale"][1].get<double>();
    int cells = 0;
    for (const auto& row : map)
        for (char c : row) cells += c == '#';
    EXPECT_EQ(area, cells);
    // Equal area alone would also hold for 27 single boxes; this bound makes sure that cells are
    // really merged. One box for each unbroken run in a row would already make do with 3 + 3 + 1 =
    // 7.
    EXPECT_LE(withTag(*scene, "Floor").size(), 9u);
}

TEST(LevelFile, UnusableFilesAreRefusedWithALineNamingTheFault) {
    struct Case {
        const char* what;
        Json file;
        const char* says;
    };
    // Rows and columns in the messages count from 1. The hero counts as the level's cat, so one of
    // each is refused just like two cats.
    const Case cases[] = {
        {"unknown character", level({"C.x", "###"}), "the map uses 'x' (row 1, column 3)"},
        {"no cat", level({"..D", "###"}), "exactly one cat"},
        {"two cats", level({"CC.", "###"}), "exactly one cat"},
        {"a cat and a hero", level({"CH.", "###"}, Json::parse(R"({"#": {"solid": "Floor"}, "C": "cat", "H": "hero"})")),
         "exactly one cat"},
        {"two doors", level({"CDD", "###"}), "more than one exit door"},
        {"bad tile", Json{{"tile", -1}, {"map", {"C"}}, {"legend", {{"C", "cat"}}}}, "\"tile\" must be a positive number"},
        {"no map", Json{{"legend", Json::object()}}, "\"map\" must be a list of rows"},
        {"row not text", Json{{"map", {1}}}, "every row of \"map\" must be a string"},
        {"unknown role", level({"C.q", "###"}, Json::parse(R"({"C": "cat", "#": {"solid": "Floor"}, "q": "treasure"})")),
         "unknown role \"treasure\""},
        {"not an object", Json::array(), "must be a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so a line logged for an earlier one cannot satisfy this
        // one.
        testing_support::LogCapture log;
        EXPECT_FALSE(sceneOfLevel(c.file, {}, "bad.level"));
        EXPECT_TRUE(log.contains(c.says) && log.contains("bad.level: ")) << (log.texts().empty() ? "" : log.texts()[0]);
    }
}

TEST(LevelFile, PlacedObjectsAndTileBoxesAreBoundedAndRefusedOverWithOneLine) {
    // Within today's map size (2000 x 500 cells): a checkerboard of a template or of single
    // tiles, and levels just at and just over the bounds.
    auto board = [](char ch, int rows, int cols, int cells) {
        // Columns start at r % 2, so no two filled cells share an edge and solids cannot merge:
        // each cell stays a box of its own.
        std::vector<std::string> map(static_cast<size_t>(rows), std::string(static_cast<size_t>(cols), '.'));
        int placed = 0;
        for (int r = 0; r < rows && placed < cells; ++r)
            for (int c = (r % 2); c < cols && placed < cells; c += 2, ++placed) map[static_cast<size_t>(r)][static_cast<size_t>(c)] = ch;
        // This overwrites the first filled cell, so asking for 2000 cells gives the cat and 1999
        // others. The object counts of the accepted cases depend on it.
        map[0][0] = 'C';
        return map;
    };
    // Takes the file by value and returns the changed copy; a list already in it is replaced.
    auto withObjects = [](Json file, int n) {
        file["objects"] = Json::array();
        for (int i = 0; i < n; ++i) file["objects"].push_back({{"template", "Fire"}, {"position", {i, 0, 0}}});
        return file;
    };
    struct Case {
        const char* what;
        Json file;
        const char* says;  // "" : accepted
        size_t objects;    // objects of the accepted scene
    };
    // The listed and placed case has neither part over the bound: 999 templates and the cat make
    // 1000, and 1001 listed objects bring the total to 2001. The last two cases sit exactly on the
    // bounds. Solid boxes have their own limit, which is why 10000 of them and a cat pass although
    // the scene then holds more than 2000 objects.
    const Case cases[] = {
        {"a template on every other cell", level(board('^', 500, 2000, 500000)), "places more than 2000 objects", 0},
        {"single tiles on every other cell", level(board('#', 500, 2000, 500000)), "boxes, more than 10000", 0},
        {"2001 listed objects", withObjects(level({"C", "#"}), 2001), "places more than 2000 objects", 0},
        {"listed and placed together", withObjects(level(board('^', 20, 100, 1000)), 1001), "places more than 2000 objects", 0},
        {"2000 placements: the cat and 1999 templates", level(board('^', 40, 101, 2000)), "", 2000},
        {"10000 single tiles", level(board('#', 100, 201, 10001)), "", 10001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::LogCapture log;
        auto scene = sceneOfLevel(c.file, {}, "big.level");
        if (*c.says) {
            EXPECT_FALSE(scene);
            // One line however far the file is over, even with half a million cells.
            EXPECT_EQ(log.lines.size(), 1u);
            EXPECT_TRUE(log.contains(c.says) && log.contains("big.level: ")) << (log.texts().empty() ? "" : log.texts()[0]);
        } else {
            ASSERT_TRUE(scene);
            // The drawn-only surround past the map's edges and the void floor are the builder's own.
            size_t placed = 0;
            // rfind with position 0 can match only at the start, so this leaves out names that
            // begin with "Surround ".
            for (const Json& o : (*scene)["objects"])
                if (!o.is_object() || (o.value("name", "").rfind("Surround ", 0) != 0 && o.value("name", "") != "Void Floor"))
                    ++placed;
            EXPECT_EQ(placed, c.objects);
            EXPECT_EQ(log.lines.size(), 0u);
        }
    }
}

// Whatever leaves the map (a steam cloud drifted over a wall, a fall past the last row) must not
// fall for ever: an undrawn lava floor lies under the level, past the drawn surround and wider
// than it, and the cat that reaches it dies, so the level loads again.
TEST(LevelFile, TheCatThatLeavesTheMapDiesOnTheLavaUnderIt) {
    // Five columns from x -2 put the map's right edge at 3, the figure used for the right-hand
    // bound below.
    const Json l = level({"|C..|", "#####"});
    auto scene = sceneOfLevel(l, Json::object(), "test.level", "Exit Door", true, "");
    ASSERT_TRUE(scene);
    const auto floors = withTag(*scene, "Lava");
    ASSERT_EQ(floors.size(), 1u);
    const Json& v = floors.front();
    const float cx = v["position"][0], cy = v["position"][1], w = v["scale"][0];
    EXPECT_LT(cy, -1.0f - 30.0f) << "below the map's bottom (y -1) and the 30 units of drawn surround";
    // The position is the centre, so half the width is taken off for the left edge and added for
    // the right one. The floor has to reach past -32 and 33, which makes it more than 65 units
    // wide.
    EXPECT_LT(cx - w / 2, -2.0f - 30.0f);
    EXPECT_GT(cx + w / 2, 3.0f + 30.0f);
    for (const auto& c : v["components"]) EXPECT_NE(c.value("type", ""), "SpriteRenderer") << "never drawn";

    // A real level: the cat put past its right wall, over the far end of the void floor, falls and
    // the level loads again.
    testing_support::TempDir dir;
    eng::RunOptions o = testing_support::optionsIn(dir, "linux");
    o.noDraw = true;
    std::string error;
    auto e = app::makeEngine(o, error);
    ASSERT_TRUE(e) << error;
    app::createPersistentObjects(*e);
    std::vector<std::string> loads;
    e->onActiveSceneChanged([&](const std::string&, const std::string& now) { loads.push_back(now); });
    ASSERT_TRUE(e->loadSceneNow("W1L1"));
    e->runFrames(5);
    // The level's own first load has been recorded by now; it is dropped so that only a reload
    // ends the loop below.
    loads.clear();
    const eng::Object* voidFloor = e->find("Void Floor");
    ASSERT_NE(voidFloor, nullptr);
    const eng::Vec3 at = voidFloor->transform().position(), size = voidFloor->transform().localScale();
    // Every body of the cat that exists is moved, since one left behind would still be in the
    // level. They start 20 units inside the floor's right end, 0.3 apart, so even the ninth, at
    // 17.6 units from the end, is above the floor.
    for (int i = 0; i < 9; ++i)
        if (eng::Object* body = e->find(game::names::liquid(i)))
            if (auto* rb = body->getComponent<eng::RigidBody2D>())
                rb->setPosition({at.x + size.x / 2 - 20.0f + 0.3f * static_cast<float>(i), at.y + 40.0f});
    // 1200 frames are twenty seconds at 60 frames a second; the loop stops at the first load.
    for (int f = 0; f < 60 * 20 && loads.empty(); ++f) e->runFrame();
    ASSERT_FALSE(loads.empty()) << "the cat fell for twenty seconds without dying";
    EXPECT_EQ(loads.front(), "W1L1");
}
