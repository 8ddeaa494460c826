// How a level file's tiles are drawn: the material of each merged solid (ground with or without
// its lip, walls a step darker, lava, spikes pointing away from the solid they sit on, a hatch on a
// spike strip set into a floor, glass, mud) and the surround: drawn-only fill past the map's edges, so a camera looking past the last tiles
// sees the level's ground and walls go on instead of the empty clear colour.
#pragma once

#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace game::levels {

// The map as read: one string per row from the top, and which characters are solid (with the
// legend entry of each).
struct TileGrid {
    std::vector<std::string> rows;
    float tile = 1.0f, originX = 0.0f, originY = 0.0f;
    const eng::Json* legend = nullptr;

    int height() const { return static_cast<int>(rows.size()); }
    int width() const;
    // The solid legend entry at a cell, or null for empty cells, roles, templates and cells
    // outside the map.
    const eng::Json* solidAt(int col, int row) const;
};

struct TileRect {
    int col, row, width, height;  // row counted from the top of the map
};

// The material a merged rectangle of solid `tag` is drawn with.
std::string materialForSolid(const TileGrid& grid, const std::string& tag, const TileRect& rc);

// The drawn-only objects past the map's edges: the solid runs of the bottom row carried down,
// of the left and right columns carried outward, of long top-row runs (ceilings) carried up.
// `tinted`: the fill takes the world's tint like the floors and walls.
std::vector<eng::Json> surroundOf(const TileGrid& grid, bool tinted);
// An undrawn lava floor under the level, past the surround, for anything that leaves the map:
// the cat dies there (and the level loads again) instead of falling for ever.
eng::Json voidFloorOf(const TileGrid& grid);

// The glow over a lava rectangle and its sparks (the child "Lava Particles").
std::vector<eng::Json> lavaDressing(float width, float height);

}  // namespace game::levels
