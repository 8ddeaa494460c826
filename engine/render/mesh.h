// Meshes built by code (vertices, triangles, UVs, normals, 32-bit vertex colours), the filter
// that holds one on an object and the renderer that draws it in the sorting queue.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/asset.h"
#include "engine/render/renderer.h"

namespace eng {

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 from(Color c);
};

class Mesh : public Asset {
public:
    Mesh() = default;
    explicit Mesh(std::string name) { setName(std::move(name)); }
    ~Mesh() override;

    // Empties every array (the GPU copy follows when next drawn).
    void clear();
    // The vertex count is set by the vertices; UVs, normals and colours must match it, and
    // triangle indices (three per triangle) must lie below it. Refused arrays are logged and
    // leave the mesh as it was; the setters return whether they took the data.
    bool setVertices(std::span<const Vec3> v);
    bool setTriangles(std::span<const int32_t> indices);
    bool setUVs(std::span<const Vec2> uv);
    bool setNormals(std::span<const Vec3> n);
    bool setColors32(std::span<const Color32> c);
    bool setColors(std::span<const Color> c);

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int32_t>& triangles() const { return triangles_; }
    const std::vector<Vec2>& uvs() const { return uvs_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Color32>& colors32() const { return colors_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Local bounds of the vertices (recomputed by setVertices and by this call).
    void recalculateBounds();
    Bounds bounds() const { return bounds_; }

    // Drawing code: uploads when changed (at most once per frame) and binds the vertex array.
    void bindForDraw(uint64_t frame);
    int indexCount() const { return uploadedCount_; }
    bool hasTriangles() const { return !triangles_.empty(); }

protected:
    void releaseGpu() override;

private:
    void changed() { dirty_ = true; }
    std::vector<Vec3> vertices_;
    std::vector<int32_t> triangles_;
    std::vector<Vec2> uvs_;
    std::vector<Vec3> normals_;
    std::vector<Color32> colors_;
    Bounds bounds_;
    bool dirty_ = true;
    uint64_t uploadedFrame_ = ~0ull;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    unsigned gpuContext_ = 0;
    int uploadedCount_ = 0;
};
using MeshRef = AssetRef<Mesh>;

// Holds the mesh its object's MeshRenderer draws. In scene files a mesh can be given as data:
// "mesh": {"vertices": [[x,y,z], ...], "triangles": [...], "colors": [[r,g,b,a], ...], "uvs": [[u,v], ...]}.
class MeshFilter : public Behaviour {
public:
    MeshRef mesh;
    static void describe(TypeBuilder<MeshFilter>& t);
};

// Draws the MeshFilter's mesh of its object with its material ("VertexColor" unless set).
class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    void collect(DrawList& list, const Camera& cam) override;
    static void describe(TypeBuilder<MeshRenderer>& t);

protected:
    MaterialRef defaultMaterial() const override;
};

}  // namespace eng
