/*
 * Turns the ".level" maps below the assets folder's "levels" into scene data and registers each
 * under its file's stem. registerLevels reads the shared frame once, then hands every parsed level
 * to sceneOfLevel, which checks the file, sorts map cells into placed objects and solid tiles,
 * merges the tiles into boxes and gathers everything in one "objects" list. The list's order is
 * frame, cells, backdrop, tile boxes, surround, void floor, the level's own objects; steps that
 * edit earlier entries rely on it. The pack's music and camera are set on the finished scene
 * before it is registered. A refused file costs a log line and its own scene, not the others.
 */
#include "game/flow/levels/level_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "game/flow/levels/level_dressing.h"
#include "game/presentation/world_look/color_changer.h"
#include "game/shared/names.h"
#include "game/shared/scene_names.h"

namespace game::levels {

namespace {

namespace fs = std::filesystem;

// Sizes a level file may not exceed: a map of 2,000 x 500 cells is far beyond any level.
constexpr size_t kMaxColumns = 2000;
constexpr size_t kMaxRows = 500;
// 4,194,304 bytes, for frame.json as well as for a level; a full map of 1,000,000 one-byte cells
// still fits.
constexpr uintmax_t kMaxFileBytes = 4u << 20;
// What one level may build: placed objects (roles, template cells and the "objects" list) and
// tile boxes after merging. The largest levels place under a hundred of each.
constexpr size_t kMaxPlacedObjects = 2000;
// Counted in boxes after merging, because a plain floor of any length is one box while scattered
// cells do not merge: a checkerboard of 200 x 100 cells makes 10,000 boxes and just passes.
constexpr size_t kMaxTileBoxes = 10000;

// Measured in whole cells, not world units; the last column covered is col + width - 1.
struct Rect {
    int col, row, width, height;  // row counted from the top of the map
};

// Greedy merge of the cells marked in `solid`: the longest run to the right, then as many rows
// below as repeat that run exactly.
std::vector<Rect> mergeCells(std::vector<std::vector<bool>> solid) {
    // Takes the grid by value because it clears cells as it uses them up. Scanning from the top
    // left means the first marked cell found is the top left corner of its box. Rows "##" and
    // "###" give a 2 x 2 box at column 0, row 0, then a 1 x 1 box at column 2, row 1. The boxes do
    // not overlap and together cover exactly the marked cells.
    std::vector<Rect> out;
    for (size_t r = 0; r < solid.size(); ++r)
        for (size_t c = 0; c < solid[r].size(); ++c) {
            if (!solid[r][c]) continue;
            size_t w = 1;
            while (c + w < solid[r].size() && solid[r][c + w]) ++w;
            size_t h = 1;
            while (r + h < solid.size()) {
                // Rows end at their last marked cell, and rows without one are empty, so the
                // length is checked before any cell of the run is read.
                bool full = solid[r + h].size() >= c + w;
                for (size_t k = 0; full && k < w; ++k) full = solid[r + h][c + k];
                if (!full) break;
                ++h;
            }
            // Clearing the box keeps its cells from starting or joining a later one, which would
            // stack two colliders on the same spot.
            for (size_t y = r; y < r + h; ++y)
                for (size_t x = c; x < c + w; ++x) solid[y][x] = false;
            out.push_back({static_cast<int>(c), static_cast<int>(r), static_cast<int>(w), static_cast<int>(h)});
        }
    return out;
}

// False for anything but two finite numbers. The finiteness test comes after the conversion to
// float, so x and y may already be overwritten when it fails; callers give up on the level then.
bool readVec2(const eng::Json& j, float& x, float& y) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    x = j[0].get<float>();
    y = j[1].get<float>();
    return std::isfinite(x) && std::isfinite(y);
}

// The companion pack's levels see the hero through their own camera: the shared frame's camera
// becomes "Main Camera LP1" with the pack's set-up, its vignette, the bloom the hero's flash lights
// up and sun shafts from the hero (each switched off by its own setting).
void packCamera(eng::Json& objects) {
    // Works on the objects gathered so far: sceneOfLevel calls it before the level's own "objects"
    // are appended, so a camera listed there keeps its name and components. Other components of
    // the frame's camera are kept in their order, and "MainCamera" is left out because
    // "MainCameraLP1" takes its place.
    for (eng::Json& o : objects) {
        if (!o.is_object() || o.value("name", "") != names::kMainCamera || !o.contains("components") ||
            !o["components"].is_array())
            continue;
        o["name"] = std::string(names::kMainCameraLP1);
        eng::Json components = eng::Json::array();
        for (const eng::Json& c : o["components"])
            if (!(c.is_object() && c.value("type", "") == "MainCamera")) components.push_back(c);
        components.push_back({{"type", "VignetteAndChromaticAberration"}, {"intensity", 0.3}, {"chromaticAberration", 0.2}});
        components.push_back({{"type", "Bloom"}, {"intensity", 0.27}, {"threshold", 0.55}});
        components.push_back({{"type", "SunShafts"}, {"sunTransform", std::string(names::kRealCompanion)}, {"sunShaftIntensity", 0.6}});
        components.push_back({{"type", "MainCameraLP1"}});
        o["components"] = std::move(components);
    }
}

// A floor or wall a level places among its objects, drawn as the plain square, takes the
// ground's look like the map's tiles.
void dressPlacedGround(eng::Json& o) {
    // Changes a component only if it has the "Square" sprite and names no material, so a look
    // chosen in the level file stays. A placed object has no neighbouring cells to examine, so it
    // gets the material with the lip and not a "Covered" one.
    if (!o.is_object() || !o.contains("components") || !o["components"].is_array()) return;
    const std::string tag = o.value("tag", std::string());
    if (tag != tags::kFloor && tag != tags::kWall) return;
    for (eng::Json& c : o["components"])
        if (c.is_object() && c.value("type", "") == "SpriteRenderer" && c.value("sprite", "") == "Square" &&
            !c.contains("material")) {
            c["sprite"] = "level/tile";
            c["material"] = tag == tags::kFloor ? "Ground Floor" : "Ground Wall";
        }
}

// True when the level's own "objects" place an object of that name.
bool placesItself(const eng::Json& level, std::string_view name) {
    if (!level.contains("objects") || !level["objects"].is_array()) return false;
    for (const auto& o : level["objects"])
        if (o.is_object() && o.contains("name") && o["name"].is_string() && o["name"].get<std::string>() == name) return true;
    return false;
}

}  // namespace

// The result serves as both the template and the name of the door object.
std::string doorTemplateFor(const std::string& levelName) {
    if (levelName.rfind("LP1L", 0) == 0) return "LP1 Exit Door";
    if (levelName.rfind("LP2L", 0) == 0) return "LP2 Exit Door";
    return "Exit Door";
}

// Gives the ending of a "Backdrop ..." template name. It is empty when levelOf does not know the
// name, and sceneOfLevel then adds no backdrop.
std::string backdropFor(const std::string& levelName) {
    std::optional<scenes::Level> l = scenes::levelOf(levelName);
    if (!l) return {};
    if (l->track == scenes::Track::Companion) return "LP1";
    if (l->track == scenes::Track::Main) return levelName.substr(1, 1);  // "W3L7": world 3
    // "LP2L4" is drawn as world 4; LP2L9 and LP2L10 as world 9.
    int n = std::atoi(levelName.c_str() + 4);
    return std::to_string(std::clamp(n, 1, 9));
}

// Builds the whole scene or nothing: the first broken rule logs `where` with the reason and
// returns nullopt, dropping the objects gathered so far. Neither `level` nor `frame` is changed,
// so one frame can serve all levels. The door, tint and backdrop are passed in because the level's
// name is not known here.
std::optional<eng::Json> sceneOfLevel(const eng::Json& level, const eng::Json& frame, const std::string& where,
                                      const std::string& doorTemplate, bool tintedLevel, const std::string& backdrop) {
    auto fail = [&](const std::string& why) -> std::optional<eng::Json> {
        eng::log::error(where + ": " + why);
        return std::nullopt;
    };
    if (!level.is_object()) return fail("a level file must be a JSON object");
    float tile = 1.0f;
    if (level.contains("tile")) {
        if (!level["tile"].is_number() || !(level["tile"].get<float>() > 0.0f) || !std::isfinite(level["tile"].get<float>()))
            return fail("\"tile\" must be a positive number");
        tile = level["tile"].get<float>();
    }
    float ox = 0.0f, oy = 0.0f;
    if (level.contains("origin") && !readVec2(level["origin"], ox, oy)) return fail("\"origin\" must be [x, y]");
    if (!level.contains("map") || !level["map"].is_array() || level["map"].empty())
        return fail("\"map\" must be a list of rows");
    const eng::Json& map = level["map"];
    if (map.size() > kMaxRows) return fail("the map has more than " + std::to_string(kMaxRows) + " rows");
    std::vector<std::string> rows;
    for (const auto& row : map) {
        if (!row.is_string()) return fail("every row of \"map\" must be a string");
        rows.push_back(row.get<std::string>());
        if (rows.back().size() > kMaxColumns) return fail("a row is longer than " + std::to_string(kMaxColumns) + " cells");
    }
    // A local copy that must outlive `tiles` below, which keeps a pointer to it and hands out
    // pointers to its entries.
    const eng::Json legend = level.value("legend", eng::Json::object());
    if (!legend.is_object()) return fail("\"legend\" must be an object");

    const int height = static_cast<int>(rows.size());
    std::size_t width = 0;
    for (const auto& r : rows) width = std::max(width, r.size());
    // Every cell must sit at a position the physics can hold (a huge tile or origin would not).
    constexpr float kFarthest = 1.0e7f;
    // Testing the four outer edges covers all cells between them. With origin 0, a tile of 1e5 and
    // 200 columns reaches 2e7 and is refused. The negated comparison also catches a NaN, for which
    // <= is false.
    for (float edge : {ox, oy, ox + static_cast<float>(width) * tile, oy + static_cast<float>(height) * tile})
        if (!(std::fabs(edge) <= kFarthest)) return fail("the map reaches farther than 1e7 units from the origin");
    // Rows count down from the top while y grows upward, so the row is flipped. With 10 rows, tile
    // 1 and origin [0, 0], row 9 has its centre at y 0.5 and row 0 at y 9.5.
    auto cellCentre = [&](int col, int row) {
        return eng::Json::array({ox + (static_cast<float>(col) + 0.5f) * tile,
                                 oy + (static_cast<float>(height - 1 - row) + 0.5f) * tile, 0.0f});
    };

    eng::Json objects = eng::Json::array();
    if (frame.is_object() && frame.contains("objects") && frame["objects"].is_array())
        for (const auto& o : frame["objects"]) objects.push_back(o);

    // An "objects" that is not a list counts as 0 here and is refused further down, where the list
    // is copied.
    const size_t listed = level.contains("objects") && level["objects"].is_array() ? level["objects"].size() : 0;
    const std::string tooMany = "the level places more than " + std::to_string(kMaxPlacedObjects) +
                                " objects (roles, template cells and \"objects\" together)";
    if (listed > kMaxPlacedObjects) return fail(tooMany);
    size_t placed = listed;
    // One grid per map character, so cells of different legend entries do not merge even when they
    // share a tag; each box then has a single colour, sprite and tint setting.
    std::map<char, std::vector<std::vector<bool>>> solids;
    int cats = 0, heroes = 0, doors = 0;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
            char ch = rows[r][c];
            if (ch == '.' || ch == ' ') continue;
            const std::string key(1, ch);
            if (!legend.contains(key))
                return fail("the map uses '" + key + "' (row " + std::to_string(r + 1) + ", column " +
                            std::to_string(c + 1) + "), which the legend does not name");
            // A string is a role, an object with "solid" a tile, an object with "template" a
            // placed object. Tiles are left out of this count since they have their own bound
            // after merging. With 1,990 listed objects, ten such cells pass and the eleventh is
            // refused.
            const eng::Json& entry = legend[key];
            // Every cell but a tile places an object; a map over the bound is refused at once.
            if (!(entry.is_object() && entry.contains("solid")) && ++placed > kMaxPlacedObjects) return fail(tooMany);
            if (entry.is_string()) {
                const std::string role = entry.get<std::string>();
                if (role == "cat") {
                    ++cats;
                    objects.push_back({{"template", "Cat"}, {"name", "Cat"}, {"position", cellCentre(c, r)}});
                } else if (role == "hero") {
                    // The companion pack's block, steered in place of the cat, and its countdown in the HUD.
                    ++heroes;
                    objects.push_back({{"template", "Real Companion"}, {"name", "Real Companion"}, {"position", cellCentre(c, r)}});
                    // A level that sets its own countdown ("LP1L30" takes the timer's `time`) places it itself.
                    if (!placesItself(level, names::kRealCompanionTimer))
                        objects.push_back({{"template", "Real Companion Timer"}, {"name", "Real Companion Timer"}, {"parent", "Canvas"}});
                } else if (role == "door") {
                    ++doors;
                    objects.push_back({{"template", doorTemplate}, {"name", doorTemplate}, {"position", cellCentre(c, r)}});
                } else if (role == "checkpoint") {
                    objects.push_back({{"template", "Checkpoint"}, {"name", "Checkpoint"}, {"position", cellCentre(c, r)}});
                } else {
                    return fail("legend '" + key + "' names an unknown role \"" + role + "\"");
                }
            } else if (entry.is_object() && entry.contains("solid")) {
                auto& grid = solids[ch];
                if (grid.empty()) grid.assign(static_cast<size_t>(height), {});
                auto& line = grid[static_cast<size_t>(r)];
                // Grows the row just far enough for this cell; the cells skipped on the way are
                // filled in as not solid.
                if (line.size() <= static_cast<size_t>(c)) line.resize(static_cast<size_t>(c) + 1, false);
                line[static_cast<size_t>(c)] = true;
            } else if (entry.is_object() && entry.contains("template") && entry["template"].is_string()) {
                eng::Json placed = {{"template", entry["template"]}};
                eng::Json pos = cellCentre(c, r);
                float dx = 0, dy = 0;
                if (entry.contains("offset") && !readVec2(entry["offset"], dx, dy))
                    return fail("legend '" + key + "': \"offset\" must be [x, y]");
                // The offset is given in cells, not units: with tile 2, an offset of [0.5, 0]
                // moves the object 1 unit to the right.
                pos[0] = pos[0].get<float>() + dx * tile;
                pos[1] = pos[1].get<float>() + dy * tile;
                placed["position"] = pos;
                // Only these fields are carried over from the legend entry; the position comes
                // from the cell.
                for (const char* field : {"name", "tag", "angle", "scale", "components", "layer"})
                    if (entry.contains(field)) placed[field] = entry[field];
                objects.push_back(std::move(placed));
            } else {
                return fail("legend '" + key + "' must be a role, {\"solid\": tag} or {\"template\": name}");
            }
        }
    // The sum refuses an empty map, two of either kind, and a cat together with a hero, so there
    // is one body to steer.
    if (cats + heroes != 1)
        return fail("the map must hold exactly one cat \"C\" or one hero (it holds " + std::to_string(cats) + " cats and " +
                    std::to_string(heroes) + " heroes)");
    // No door at all is accepted: "LP1L30" has an end trigger in place of one.
    if (doors > 1) return fail("the map holds more than one exit door");
    // Decided by the hero on the map, not by the level's name.
    if (heroes == 1) packCamera(objects);
    if (!backdrop.empty())
        objects.push_back({{"template", "Backdrop " + backdrop}, {"name", "Backdrop"}, {"position", {0.0f, oy + tile, 0.0f}}});

    const TileGrid tiles{rows, tile, ox, oy, &legend};
    int block = 0;
    std::map<char, std::vector<Rect>> boxes;
    size_t boxCount = 0;
    // All characters are merged before any box object is built, so a map over the bound is refused
    // early. The grids are moved from and must not be read after this loop.
    for (auto& [ch, grid] : solids) {
        boxes[ch] = mergeCells(std::move(grid));
        boxCount += boxes[ch].size();
    }
    if (boxCount > kMaxTileBoxes)
        return fail("the map's tiles make " + std::to_string(boxCount) + " boxes, more than " +
                    std::to_string(kMaxTileBoxes));
    for (auto& [ch, rects] : boxes) {
        const eng::Json& entry = legend[std::string(1, ch)];
        if (!entry["solid"].is_string()) return fail(std::string("legend '") + ch + "': \"solid\" must be a tag");
        eng::Json colour = entry.value("color", eng::Json::array({0.3, 0.33, 0.4, 1}));
        std::string sprite = entry.value("sprite", std::string("Square"));
        // Floors and walls take their world's tint when the level starts, unless told not to; a
        // level without a tint of its own ("LP2L10") keeps the entry's colour.
        const std::string tag = entry["solid"].get<std::string>();
        // Only a literal false in "tint" switches the tint off; a missing "tint" or another value
        // leaves it on.
        const bool tinted = tintedLevel && (tag == tags::kFloor || tag == tags::kWall) &&
                            !(entry.contains("tint") && entry["tint"] == false);
        for (const Rect& rc : rects) {
            float w = static_cast<float>(rc.width) * tile, h = static_cast<float>(rc.height) * tile;
            // x and y are the box's centre, since the unit square is scaled about its middle. With
            // 10 rows, tile 1 and origin [0, 0], a box at column 2, row 7, 3 wide and 2 high, has
            // its centre at (3.5, 2) and spans y 1 to 3.
            float x = ox + static_cast<float>(rc.col) * tile + w / 2;
            float y = oy + static_cast<float>(height - rc.row - rc.height) * tile + h / 2;
            eng::Json drawn = {{"type", "SpriteRenderer"}, {"sprite", sprite}, {"color", colour}, {"sortingOrder", 10}};
            // A sprite of the entry's own is drawn as it is; the plain square takes its tag's look.
            const std::string material =
                entry.contains("sprite") ? std::string() : materialForSolid(tiles, tag, {rc.col, rc.row, rc.width, rc.height});
            // The tile shaders read the texture coordinates as 0..1 across the quad, which the
            // built-in square (a cell of a shared atlas) does not give; "level/tile" does.
            if (!material.empty()) {
                drawn["sprite"] = "level/tile";
                drawn["material"] = material;
            }
            // The number runs on through all characters, so names stay distinct among the tile
            // boxes. The 1 x 1 collider takes its real size from the object's scale, as the sprite
            // does.
            objects.push_back({{"name", entry["solid"].get<std::string>() + " " + std::to_string(++block)},
                               {"tag", entry["solid"]},
                               {"static", true},
                               {"position", {x, y, 0}},
                               {"scale", {w, h, 1}},
                               {"components", {{{"type", "BoxCollider2D"}, {"size", {1, 1}}}, std::move(drawn)}}});
            if (tinted) objects.back()["components"].push_back({{"type", "ColorChanger"}});
            // "Lava Deep" is covered or at the map's top row and shows no surface, so it gets no
            // glow or sparks; nor does lava with a sprite of its own, whose material is empty.
            if (tag == tags::kLava && material == "Lava") objects.back()["children"] = lavaDressing(w, h);
        }
    }
    for (eng::Json& fill : surroundOf(tiles, tintedLevel)) objects.push_back(std::move(fill));
    if (tiles.height() > 0 && tiles.width() > 0) objects.push_back(voidFloorOf(tiles));
    if (level.contains("objects")) {
        if (!level["objects"].is_array()) return fail("\"objects\" must be a list");
        // Copied first and dressed afterwards, so the change lands in the scene and not in the
        // level's data.
        for (const auto& o : level["objects"]) {
            objects.push_back(o);
            dressPlacedGround(objects.back());
        }
    }
    return eng::Json{{"objects", std::move(objects)}};
}

// Does nothing outside the reset pack. It runs on the finished scene, so a "Main Camera" from the
// level's own objects is changed too. The whole component is replaced, and settings written on
// "MainCamera" are not carried over.
void addResetPackCamera(const std::string& name, eng::Json& scene) {
    std::optional<scenes::Level> level = scenes::levelOf(name);
    if (!level || level->track != scenes::Track::Reset) return;
    for (eng::Json& o : scene["objects"]) {
        if (!o.is_object() || o.value("name", "") != names::kMainCamera || !o.contains("components") ||
            !o["components"].is_array())
            continue;
        for (eng::Json& c : o["components"])
            if (c.is_object() && c.value("type", "") == "MainCamera") c = {{"type", "LP2Camera"}};
    }
}

// Main levels get no music here. The search covers the frame's objects as well as the level's, so
// the pack's music is not added a second time.
void addPackMusic(const std::string& name, eng::Json& scene) {
    std::optional<scenes::Level> level = scenes::levelOf(name);
    if (!level || level->track == scenes::Track::Main) return;
    const std::string_view music =
        level->track == scenes::Track::Companion ? names::kLevelPack1Audio : names::kLevelPack2Audio;
    for (const auto& o : scene["objects"])
        if (o.is_object() && o.value("name", std::string()) == music) return;  // the level brings its own
    scene["objects"].push_back({{"template", music}, {"name", music}});
}

// Returns how many levels were registered, 0 if the folder is absent. A file that cannot be read
// or built is logged and skipped, and the rest still load.
int registerLevels(eng::Engine& engine) {
    const fs::path root = fs::path(engine.config().assetsDir) / "levels";
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return 0;
    // Regular files of bounded size and nesting only (a FIFO is never waited on).
    std::string problem;
    auto readJson = [&problem](const fs::path& p, eng::Json& out) {
        // Cleared before each read so that a message cannot carry the reason of an earlier file.
        problem.clear();
        return eng::readJsonFile(p.string(), kMaxFileBytes, out, problem);
    };
    eng::Json frame = eng::Json::object();
    if (!readJson(root / "frame.json", frame)) {
        eng::log::error("levels/frame.json is missing or not valid JSON: levels get no cameras or HUD.");
        frame = eng::Json::object();
    }
    std::vector<fs::path> files;
    // The error-code forms keep an unreadable folder from throwing; an error while stepping ends
    // the walk, and the files found up to then are still used.
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".level") files.push_back(it->path());
    // Directory order is unspecified; sorting makes the numbering-free choice between two files of
    // one name the same on each run.
    std::sort(files.begin(), files.end());
    int count = 0;
    std::map<std::string, std::string> seen;
    for (const fs::path& p : files) {
        std::string name = p.stem().string();
        std::string where = p.lexically_relative(fs::path(engine.config().assetsDir)).generic_string();
        // The stem alone is the key, so equal file names in different folders clash and the first
        // in sorted order wins. The name is taken before the file is read: if that first file
        // turns out broken, the second is still skipped.
        if (auto [at, added] = seen.emplace(name, where); !added) {
            eng::log::error("Two level files named \"" + name + "\": " + at->second + " and " + where + ".");
            continue;
        }
        eng::Json level;
        if (!readJson(p, level)) {
            eng::log::error(where + " is not valid JSON" + (problem.empty() ? "" : ": " + problem) + ".");
            continue;
        }
        if (auto scene = sceneOfLevel(level, frame, where, doorTemplateFor(name), ColorChanger::tintFor(name).has_value(),
                                      backdropFor(name))) {
            addPackMusic(name, *scene);
            addResetPackCamera(name, *scene);
            // The scene is moved out here, so the music and camera steps have to come before it.
            engine.registerSceneData(name, std::move(*scene));
            ++count;
        }
    }
    return count;
}

}  // namespace game::levels
