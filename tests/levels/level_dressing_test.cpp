// How level files are drawn: each solid's look by what it is and where it lies, the surround past
// the map's edges, the backdrop behind, and every real level at the perspective camera showing
// no empty clear colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render.h"
#include "game/flow/levels/level_file.h"
#include "game/shared/scene_names.h"
#include "tests/presentation/camera/level_rig.h"

using eng::Json;
using game::levels::sceneOfLevel;

namespace {

const Json kLegend = Json::parse(R"({"#": {"solid": "Floor"}, "|": {"solid": "Wall"}, "~": {"solid": "Lava"},
    "^": {"solid": "Spike"}, "=": {"solid": "Untagged"}, "m": {"solid": "Slow Down"}, "C": "cat"})");

Json sceneOf(const std::vector<std::string>& map, const std::string& backdrop = {}) {
    Json level = {{"origin", {0, 0}}, {"legend", kLegend}, {"map", map}};
    auto scene = sceneOfLevel(level, Json::object(), "test.level", "Exit Door", true, backdrop);
    return scene ? *scene : Json();
}

std::string materialOf(const Json& o) {
    for (const auto& c : o["components"])
        if (c.value("type", "") == "SpriteRenderer") return c.value("material", "");
    return {};
}

// The solid whose box holds the world point (x, y).
const Json* solidAt(const Json& scene, float x, float y) {
    for (const auto& o : scene["objects"]) {
        if (!o.contains("tag") || !o.contains("scale")) continue;
        float cx = o["position"][0], cy = o["position"][1], w = o["scale"][0], h = o["scale"][1];
        if (x > cx - w / 2 && x < cx + w / 2 && y > cy - h / 2 && y < cy + h / 2) return &o;
    }
    return nullptr;
}

// A level file's map as a box of cells, read from its file.
struct MapBox {
    float ox = 0, oy = 0, tile = 1;
    std::vector<std::string> rows;
    Json legend;
    bool solid(int col, int row) const {
        if (row < 0 || row >= static_cast<int>(rows.size()) || col < 0 || col >= static_cast<int>(rows[row].size()))
            return false;
        auto it = legend.find(std::string(1, rows[row][col]));
        return it != legend.end() && it->is_object() && it->contains("solid");
    }
    // A point past the map's bottom, left or right edge, straight out from a solid border cell.
    bool borderedAt(float x, float y) const {
        const int h = static_cast<int>(rows.size());
        int col = static_cast<int>(std::floor((x - ox) / tile)), row = h - 1 - static_cast<int>(std::floor((y - oy) / tile));
        int w = 0;
        for (const auto& r : rows) w = std::max(w, static_cast<int>(r.size()));
        if (row >= h && col >= 0 && col < w) return solid(col, h - 1);
        if (row >= 0 && row < h && col < 0) return solid(0, row);
        if (row >= 0 && row < h && col >= w) return solid(w - 1, row);
        return false;
    }
};

MapBox mapOf(const std::string& name) {
    MapBox m;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(GAME_ASSETS_DIR) + "/levels")) {
        if (entry.path().stem() != name || entry.path().extension() != ".level") continue;
        std::ifstream in(entry.path());
        Json j = Json::parse(in, nullptr, false);
        if (j.contains("origin")) {
            m.ox = j["origin"][0];
            m.oy = j["origin"][1];
        }
        m.tile = j.value("tile", 1.0f);
        for (const auto& r : j["map"]) m.rows.push_back(r.get<std::string>());
        m.legend = j["legend"];
    }
    return m;
}

std::vector<std::string> levelNames() {
    using game::scenes::Track;
    std::vector<std::string> out;
    for (auto [track, count] : {std::pair{Track::Main, 90}, {Track::Companion, 30}, {Track::Reset, 10}})
        for (int n = 1; n <= count; ++n) out.push_back(game::scenes::sceneOf({track, n}));
    return out;
}

}  // namespace

// Each solid takes the look of what it is: ground with a lip only where it can be stood on, lava
// with a surface only where it is open above, spikes pointing away from what they sit on.
TEST(LevelDressing, EachSolidIsDrawnAsWhatItIsAndWhereItLies) {
    // Columns 0..9, rows from the top; origin (0, 0) is the bottom-left corner, so a cell's
    // centre is (col + 0.5, rows - 1 - row + 0.5).
    const std::vector<std::string> map = {
        "|....^^^^^",  // spikes along the top, open above
        "|C..|#####",  // a wall with an open top; a floor under the spikes
        "|...|^....",  // a spike on the wall's right face, ground above and below it
        "|=..|#....",  // glass
        "|m#..~~~#.",  // mud, a pool of lava open above, a floor open above
        "|#########",  // ground under the pool
        "|~~~~~~~~~",  // lava under the ground, in the bottom row
    };
    Json scene = sceneOf(map);
    ASSERT_TRUE(scene.is_object());
    const float rows = static_cast<float>(map.size());
    auto at = [&](int col, int row) { return solidAt(scene, col + 0.5f, rows - 1 - row + 0.5f); };
    struct Case {
        int col, row;
        const char* material;
        const char* why;
    };
    const Case cases[] = {
        {8, 4, "Ground Floor", "a floor open above has its lip"},
        {5, 5, "Ground Floor Covered", "a floor under more ground has none"},
        {4, 2, "Ground Wall", "a wall whose top is open"},
        {6, 0, "Spikes Up", "spikes on the top row point up into the open"},
        {5, 2, "Spikes Right", "a spike on a wall's right face points right"},
        {6, 4, "Lava", "lava open above has its surface"},
        {3, 6, "Lava Deep", "lava under ground is body only"},
        {1, 3, "Glass", "glass"},
        {1, 4, "Mud", "mud"},
    };
    for (const Case& c : cases) {
        const Json* o = at(c.col, c.row);
        ASSERT_NE(o, nullptr) << c.why;
        EXPECT_EQ(materialOf(*o), c.material) << c.why << " (" << (*o)["name"] << ")";
    }
    // The open lava glows and carries its sparks as "Lava Particles", which the lava setting removes.
    const Json* lava = at(6, 4);
    ASSERT_TRUE(lava->contains("children"));
    std::vector<std::string> names;
    for (const auto& ch : (*lava)["children"]) names.push_back(ch.value("name", ""));
    EXPECT_EQ(names, (std::vector<std::string>{"Lava Glow", "Lava Particles"}));
    EXPECT_FALSE(at(3, 6)->contains("children")) << "buried lava neither glows nor sparks";
}

TEST(LevelDressing, SpikesUnderACeilingPointDown) {
    Json scene = sceneOf({"##########", "^^^^^^^^^^", "..........", "C.........", "##########"});
    const Json* spikes = solidAt(scene, 3.5f, 3.5f);
    ASSERT_NE(spikes, nullptr);
    EXPECT_EQ(materialOf(*spikes), "Spikes Down");
}

// A spike strip set into a floor or a pit's bottom (open above, solid at both ends) is a floor the
// solid cat walks on and only the liquid cat is hurt by: it is hatched, not drawn as points.
// Spikes that stand proud of the ground or hang from a roof keep their points.
TEST(LevelDressing, SpikeStripsSetIntoAFloorAreHatched) {
    struct Case {
        std::vector<std::string> map;
        float x, y;  // a cell of the strip
        const char* material;
        const char* why;
    };
    const Case cases[] = {
        {{"C.........", "###^^^####"}, 4.5f, 0.5f, "Spike Floor", "a strip in the floor"},
        {{"C.........", "##....####", "##^^^^####", "##########"}, 3.5f, 1.5f, "Spike Floor", "a pit's spiked bottom"},
        {{"C.........", "###^^^....", "##########"}, 4.5f, 1.5f, "Spikes Up", "open at one end"},
        {{"C..^^^....", "##########"}, 4.5f, 1.5f, "Spikes Up", "standing on the floor"},
        {{"##########", "###^^^####", "..........", "C.........", "##########"}, 4.5f, 3.5f, "Spikes Down",
         "set into a roof"},
    };
    for (const Case& c : cases) {
        Json scene = sceneOf(c.map);
        const Json* o = solidAt(scene, c.x, c.y);
        ASSERT_NE(o, nullptr) << c.why;
        EXPECT_EQ(materialOf(*o), c.material) << c.why;
    }
}

// Past the map's edges the level's ground and walls go on, drawn only: a camera at its limits
// never looks into the empty clear colour beside the level, and nothing there can be touched.
TEST(LevelDressing, TheSurroundCarriesTheBorderOnAndHoldsNoCollider) {
    const std::vector<std::string> map = {"|........|", "|.C......|", "|..~~....|", "##########"};
    Json scene = sceneOf(map);
    std::vector<const Json*> fill;
    for (const auto& o : scene["objects"])
        if (o.value("name", "").rfind("Surround", 0) == 0) fill.push_back(&o);
    ASSERT_FALSE(fill.empty());
    auto covered = [&](float x, float y) {
        for (const Json* o : fill) {
            float cx = (*o)["position"][0], cy = (*o)["position"][1], w = (*o)["scale"][0], h = (*o)["scale"][1];
            if (x > cx - w / 2 && x < cx + w / 2 && y > cy - h / 2 && y < cy + h / 2) return true;
        }
        return false;
    };
    struct Probe {
        float x, y;
        bool expected;
        const char* where;
    };
    const Probe probes[] = {
        {-5, 2.5f, true, "left of the left wall"},   {15, 3.5f, true, "right of the right wall"},
        {5, -10, true, "below the floor"},           {-10, -10, true, "the lower left corner"},
        {25, -5, true, "the lower right corner"},    {5, 8, false, "the sky above the level"},
        {-5, 8, false, "above the left wall's top"}, {5, 2.5f, false, "inside the map"},
    };
    for (const Probe& p : probes) EXPECT_EQ(covered(p.x, p.y), p.expected) << p.where;
    for (const Json* o : fill) {
        EXPECT_FALSE(o->contains("tag")) << "the surround is no floor or wall the cat's senses see";
        for (const auto& c : (*o)["components"]) EXPECT_NE(c.value("type", ""), "BoxCollider2D");
        EXPECT_EQ(materialOf(*o).find("Covered") != std::string::npos, true) << "no lip inside the fill";
    }
}

TEST(LevelDressing, EachTrackHasItsBackdrop) {
    struct Case {
        const char* level;
        const char* backdrop;
    };
    const Case cases[] = {{"W1L1", "1"}, {"W6L10", "6"}, {"W9L4", "9"},     {"LP1L17", "LP1"},
                          {"LP2L3", "3"}, {"LP2L10", "9"}, {"Main Menu", ""}, {"W10L1", ""}};
    for (const Case& c : cases) EXPECT_EQ(game::levels::backdropFor(c.level), c.backdrop) << c.level;
    Json scene = sceneOf({"C..", "###"}, "4");
    bool placed = false;
    for (const auto& o : scene["objects"])
        placed = placed || (o.value("template", "") == "Backdrop 4" && o["position"][1] == 1.0f);
    EXPECT_TRUE(placed) << "the backdrop stands on the map's bottom row";
}

// Every level at the perspective camera, from its start: every pixel is drawn (the clear colour of
// the cameras is transparent, so a pixel nothing covers keeps alpha 0), in both looks of the cat.
TEST(LevelDressing, EveryLevelFillsTheWholePictureInBothLooks) {
    for (int blob : {0, 1}) {
        camera_test::LevelRig rig(160, 90);
        rig.set("UseMetaballs", blob);
        for (const std::string& name : levelNames()) {
            if (!rig.e().loadSceneNow(name)) {
                ADD_FAILURE() << name << " does not load";
                continue;
            }
            if (eng::Object* cover = rig.find("Loading Cover")) cover->setActive(false);
            rig.frames(3);
            eng::Object* cam = rig.find("Main Camera");
            if (!cam) cam = rig.find("Main Camera LP1");
            ASSERT_NE(cam, nullptr) << name;
            auto* c = cam->getComponent<eng::Camera>();
            EXPECT_EQ(c->projection, eng::Projection::Perspective) << name;
            EXPECT_FLOAT_EQ(c->fieldOfView, 60.0f) << name;
            eng::Image img = rig.render().readPixels();
            int empty = 0;
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x) empty += img.pixel(x, y).a < 0.99f;
            EXPECT_EQ(empty, 0) << name << (blob ? " (blob look)" : "") << ": pixels left at the clear colour";
            // Without the backdrop, what the camera sees past the map's edges beside its border
            // tiles is still drawn: the ground and walls carried on.
            if (blob) continue;
            eng::Object* backdrop = rig.find("Backdrop");
            ASSERT_NE(backdrop, nullptr) << name;
            backdrop->setActive(false);
            rig.frames(1);
            img = rig.render().readPixels();
            const MapBox map = mapOf(name);
            int open = 0, outside = 0;
            for (int y = 0; y < img.height; y += 3)
                for (int x = 0; x < img.width; x += 3) {
                    eng::Vec3 w = c->screenToWorldPoint({x + 0.5f, img.height - 1 - y + 0.5f, -c->transform().position().z});
                    if (!map.borderedAt(w.x, w.y)) continue;
                    ++outside;
                    open += img.pixel(x, y).a < 0.99f;
                }
            EXPECT_EQ(open, 0) << name << ": " << open << " of " << outside << " points past the map's border show no ground";
            backdrop->setActive(true);
        }
    }
}
