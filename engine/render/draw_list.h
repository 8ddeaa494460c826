// One camera's sorting queue: what the renderers add, sorted and batched before drawing.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/gl/device.h"
#include "engine/render/material.h"

namespace eng {

class Mesh;
class Renderer;

struct DrawItem {
    int layer = 0;
    int order = 0;
    float distance = 0.0f;  // along the camera's view, far first
    uint64_t sequence = 0;  // creation order of the renderer
    Material* material = nullptr;
    Texture* texture = nullptr;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    Mesh* mesh = nullptr;
    Mat4 model;
};

class DrawList {
public:
    // Starts an item for `r`, with its sort keys; quads added next belong to it.
    void begin(const Renderer& r, float distance, Material* material, Texture* texture);
    // Corners in world space: lower-left, lower-right, upper-right, upper-left; uv rect y up.
    void quad(const std::array<Vec3, 4>& corners, Rect uv, uint32_t rgba);
    void mesh(const Renderer& r, float distance, Material* material, Mesh* mesh, const Mat4& model);
    void clear();
    // Sorts by layer, order, distance (far first), creation order.
    void sort();

    std::vector<DrawItem> items;
    std::vector<QuadVertex> quads;  // four vertices per quad
    std::vector<uint32_t> orderIndex;
};

}  // namespace eng
