/*
 * Collects one camera's draw items and their quad vertices, then orders the items for drawing.
 * begin() opens an item, and each following quad() stores four vertices and raises the count of
 * the newest item; mesh() adds an item without quads. sort() comes after all adding, since it
 * changes which item is last.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/render/renderer.h"

namespace eng {

namespace {
// The sorting keys and material every item of a renderer starts with.
DrawItem itemFor(const Renderer& r, float distance, Material* material) {
    DrawItem it;
    it.layer = r.sortingLayer;
    it.order = r.sortingOrder;
    it.distance = distance;
    it.sequence = r.sequence();
    it.material = material;
    return it;
}
}  // namespace

void DrawList::begin(const Renderer& r, float distance, Material* material, Texture* texture) {
    DrawItem it = itemFor(r, distance, material);
    it.texture = texture;
    // Counted in quads, not vertices: with 12 vertices stored, the item starts at quad 3. Sorting
    // moves only the items, so this index stays valid.
    it.firstQuad = static_cast<uint32_t>(quads.size() / 4);
    items.push_back(it);
}

void DrawList::quad(const std::array<Vec3, 4>& c, Rect uv, uint32_t rgba) {
    // Colours come packed by Color::toRGBA8: R in the lowest byte, the vertex attribute's order.
    uint32_t packed = rgba;
    float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    quads.push_back({c[0].x, c[0].y, c[0].z, u0, v0, packed});
    quads.push_back({c[1].x, c[1].y, c[1].z, u1, v0, packed});
    quads.push_back({c[2].x, c[2].y, c[2].z, u1, v1, packed});
    quads.push_back({c[3].x, c[3].y, c[3].z, u0, v1, packed});
    if (!items.empty()) ++items.back().quadCount;
}

void DrawList::mesh(const Renderer& r, float distance, Material* material, Mesh* m, const Mat4& model) {
    DrawItem it = itemFor(r, distance, material);
    it.mesh = m;
    it.model = model;
    items.push_back(it);
}

void DrawList::clear() {
    items.clear();
    quads.clear();
    orderIndex.clear();
}

void DrawList::sort() {
    // Stable, so items of one renderer at equal distance keep the order they were added in.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // The larger distance comes first: 10 goes before 4, so nearer items blend over farther
        // ones.
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.sequence < b.sequence;
    });
}

}  // namespace eng
