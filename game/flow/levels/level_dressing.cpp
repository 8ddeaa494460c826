#include "game/flow/levels/level_dressing.h"

#include <algorithm>

#include "game/shared/names.h"

namespace game::levels {

namespace {

// How far the surround reaches past the map: more than half the widest view (a 4:3 hold at
// depth -13 shows about 10 units to each side of its centre, a wide screen about 13).
constexpr float kSurround = 30.0f;

std::string tagOf(const eng::Json* entry) {
    if (!entry || !entry->contains("solid") || !(*entry)["solid"].is_string()) return {};
    return (*entry)["solid"].get<std::string>();
}

bool isGround(const std::string& tag) { return tag == tags::kFloor || tag == tags::kWall; }

// Solid cells along one side of a rectangle, and how many cells that side has.
struct SideCount {
    int solid = 0, cells = 0;
    int open() const { return cells - solid; }
};

SideCount side(const TileGrid& g, const TileRect& rc, int dc, int dr) {
    SideCount s;
    if (dr != 0) {
        int row = dr < 0 ? rc.row - 1 : rc.row + rc.height;
        for (int c = rc.col; c < rc.col + rc.width; ++c, ++s.cells) s.solid += g.solidAt(c, row) != nullptr;
    } else {
        int col = dc < 0 ? rc.col - 1 : rc.col + rc.width;
        for (int r = rc.row; r < rc.row + rc.height; ++r, ++s.cells) s.solid += g.solidAt(col, r) != nullptr;
    }
    return s;
}

// A drawn-only block in world units (x0, y0) .. (x1, y1).
eng::Json fillBlock(const std::string& name, float x0, float y0, float x1, float y1, const std::string& material,
                    const eng::Json& colour, bool tinted) {
    eng::Json o = {{"name", name},
                   {"static", true},
                   {"position", {(x0 + x1) / 2, (y0 + y1) / 2, 0}},
                   {"scale", {x1 - x0, y1 - y0, 1}},
                   {"components",
                    {{{"type", "SpriteRenderer"}, {"sprite", "level/tile"}, {"material", material}, {"color", colour},
                      {"sortingOrder", 9}}}}};
    if (tinted) o["components"].push_back({{"type", "ColorChanger"}});
    return o;
}

}  // namespace

int TileGrid::width() const {
    std::size_t w = 0;
    for (const auto& r : rows) w = std::max(w, r.size());
    return static_cast<int>(w);
}

const eng::Json* TileGrid::solidAt(int col, int row) const {
    if (!legend || row < 0 || row >= height() || col < 0) return nullptr;
    const std::string& line = rows[static_cast<std::size_t>(row)];
    if (col >= static_cast<int>(line.size())) return nullptr;
    char ch = line[static_cast<std::size_t>(col)];
    if (ch == '.' || ch == ' ') return nullptr;
    auto it = legend->find(std::string(1, ch));
    if (it == legend->end() || !it->is_object() || !it->contains("solid")) return nullptr;
    return &*it;
}

std::string materialForSolid(const TileGrid& grid, const std::string& tag, const TileRect& rc) {
    if (tag == tags::kFloor || tag == tags::kWall) {
        // The lip marks a surface to stand on: a top that is mostly open (the map's top row is
        // carried upward by the surround only when it is a ceiling, see surroundOf).
        SideCount above = side(grid, rc, 0, -1);
        bool lip = rc.row > 0 ? above.open() * 2 >= above.cells : rc.width <= 3;
        return std::string(tag == tags::kFloor ? "Ground Floor" : "Ground Wall") + (lip ? "" : " Covered");
    }
    if (tag == tags::kLava) {
        SideCount above = side(grid, rc, 0, -1);
        return rc.row > 0 && above.open() * 2 >= above.cells ? "Lava" : "Lava Deep";
    }
    if (tag == tags::kSpike) {
        // The points face the most open side; along the longer side when it is a tie.
        struct Facing {
            const char* material;
            SideCount s;
        };
        Facing f[] = {{"Spikes Up", side(grid, rc, 0, -1)},
                      {"Spikes Down", side(grid, rc, 0, 1)},
                      {"Spikes Left", side(grid, rc, -1, 0)},
                      {"Spikes Right", side(grid, rc, 1, 0)}};
        // Outside the map counts as open above and on the sides, as solid below (the surround).
        if (rc.row + rc.height >= grid.height()) f[1].s.solid = f[1].s.cells;
        const Facing* best = &f[0];
        auto share = [](const SideCount& s) { return s.cells ? static_cast<float>(s.open()) / s.cells : 0.0f; };
        for (const Facing& x : f) {
            float a = share(x.s), b = share(best->s);
            if (a > b + 1e-4f || (a > b - 1e-4f && x.s.cells > best->s.cells)) best = &x;
        }
        // A strip set into a floor (open above, solid on both ends) is a floor the solid cat
        // walks on and only the liquid cat is hurt by: a hatch, not points.
        if (best == &f[0] && f[0].s.open() > 0 && f[2].s.open() == 0 && f[3].s.open() == 0) return "Spike Floor";
        return best->material;
    }
    if (tag == tags::kSlowDown) return "Mud";
    if (tag == "Untagged") return "Glass";
    return {};
}

std::vector<eng::Json> surroundOf(const TileGrid& g, bool tinted) {
    std::vector<eng::Json> out;
    const int h = g.height(), w = g.width();
    if (h == 0 || w == 0) return out;
    // The look of the fill for a border cell: ground carries on as itself (no lip), lava as deep
    // lava; anything else (spikes, glass) is backed by the level's wall, or its floor.
    const eng::Json* wallEntry = nullptr;
    const eng::Json* floorEntry = nullptr;
    for (auto& [k, v] : g.legend->items()) {
        if (tagOf(&v) == tags::kWall && !wallEntry) wallEntry = &v;
        if (tagOf(&v) == tags::kFloor && !floorEntry) floorEntry = &v;
    }
    const eng::Json* backing = wallEntry ? wallEntry : floorEntry;
    auto lookOf = [&](const eng::Json* e, std::string& material, eng::Json& colour, bool& tint) {
        std::string tag = tagOf(e);
        if (tag == tags::kLava) {
            material = "Lava Deep";
        } else {
            if (!isGround(tag)) e = backing;
            tag = tagOf(e);
            if (!e) return false;
            material = tag == tags::kFloor ? "Ground Floor Covered" : "Ground Wall Covered";
        }
        colour = e->value("color", eng::Json::array({0.3, 0.33, 0.4, 1}));
        tint = tinted && isGround(tag) && !(e->contains("tint") && (*e)["tint"] == false);
        return true;
    };
    const float t = g.tile, x0 = g.originX, y0 = g.originY;
    const float x1 = x0 + static_cast<float>(w) * t, y1 = y0 + static_cast<float>(h) * t;
    auto rowTop = [&](int row) { return y0 + static_cast<float>(h - row) * t; };
    int n = 0;
    auto add = [&](const eng::Json* e, float ax, float ay, float bx, float by) {
        std::string material;
        eng::Json colour;
        bool tint = false;
        if (lookOf(e, material, colour, tint))
            out.push_back(fillBlock("Surround " + std::to_string(++n), ax, ay, bx, by, material, colour, tint));
    };
    // Runs of one legend entry along a row (horizontal) or a column (vertical).
    auto runs = [&](bool alongRow, int index, int length, auto&& emit) {
        int start = 0;
        const eng::Json* cur = nullptr;
        for (int i = 0; i <= length; ++i) {
            const eng::Json* e = i < length ? (alongRow ? g.solidAt(i, index) : g.solidAt(index, i)) : nullptr;
            if (e != cur) {
                if (cur) emit(cur, start, i);
                cur = e;
                start = i;
            }
        }
    };
    // Bottom row downward; a run at a corner also fills the corner.
    runs(true, h - 1, w, [&](const eng::Json* e, int a, int b) {
        float ax = a == 0 ? x0 - kSurround : x0 + static_cast<float>(a) * t;
        float bx = b == w ? x1 + kSurround : x0 + static_cast<float>(b) * t;
        add(e, ax, y0 - kSurround, bx, y0);
    });
    // Top row upward, only where it is a ceiling (a run longer than three cells), not the tops of
    // the side walls the cat may stand on.
    runs(true, 0, w, [&](const eng::Json* e, int a, int b) {
        if (b - a <= 3) return;
        float ax = a == 0 ? x0 - kSurround : x0 + static_cast<float>(a) * t;
        float bx = b == w ? x1 + kSurround : x0 + static_cast<float>(b) * t;
        add(e, ax, y1, bx, y1 + kSurround);
    });
    // Left and right columns outward.
    runs(false, 0, h, [&](const eng::Json* e, int a, int b) { add(e, x0 - kSurround, rowTop(b), x0, rowTop(a)); });
    runs(false, w - 1, h, [&](const eng::Json* e, int a, int b) { add(e, x1, rowTop(b), x1 + kSurround, rowTop(a)); });
    return out;
}

eng::Json voidFloorOf(const TileGrid& g) {
    const float t = g.tile, w = static_cast<float>(g.width()) * t;
    // Out of sight under the surround and wider than it, so whatever leaves the map (a steam
    // cloud drifted over a wall, a fall past the last row) lands on it; lava ends the cat there.
    const float span = w + 4 * kSurround;
    return {{"name", "Void Floor"},
            {"tag", tags::kLava},
            {"static", true},
            {"position", {g.originX + w / 2, g.originY - kSurround - 10, 0}},
            {"scale", {span, 2, 1}},
            {"components", {{{"type", "BoxCollider2D"}, {"size", {1, 1}}}}}};
}

std::vector<eng::Json> lavaDressing(float width, float height) {
    std::vector<eng::Json> children;
    if (!(width > 0.0f) || !(height > 0.0f)) return children;
    // The glow stands over the surface, 1.6 units high whatever the pool's depth; the child
    // takes the pool's scale, so its own scale undoes the depth.
    const float glow = 1.6f;
    children.push_back({{"name", "Lava Glow"},
                        {"position", {0, 0.5f + glow / 2 / height, 0}},
                        {"scale", {1, glow / height, 1}},
                        {"components",
                         {{{"type", "SpriteRenderer"}, {"sprite", "level/tile"}, {"material", "Lava Glow"},
                           {"color", {1, 0.55, 0.15, 0.85}}, {"sortingOrder", 12}}}}});
    const float rate = std::min(40.0f, 1.2f * width);
    children.push_back(
        {{"name", std::string(names::kLavaParticles)},
         {"position", {0, 0.5, 0}},
         {"components",
          {{{"type", "ParticleEmitter"}, {"rateOverTime", rate}, {"startLifetime", {0.8, 1.8}},
            {"startSpeed", {0.4, 1.1}}, {"startSize", {0.06, 0.16}},
            {"startColor", {{1, 0.5, 0.1, 1}, {1, 0.9, 0.45, 1}}}, {"shape", "Box"}, {"boxSize", {1, 0, 0}},
            {"fadeOut", true}, {"simulationSpace", "World"}, {"sprite", "level/spark"}, {"sortingOrder", 13}}}}});
    return children;
}

}  // namespace game::levels
