/*
 * Keeps a mesh as separate CPU arrays and, when it is drawn, weaves them into one interleaved
 * vertex buffer plus an index buffer. The setters check new data against the vertex count before
 * they change anything, then raise a dirty flag; bindForDraw acts on that flag and uploads. Since
 * triangles are checked against the vertices, a new mesh takes its vertices first, while a
 * shrinking one needs its triangles replaced or cleared first. GL names are stored with the id of
 * the context that made them and mean nothing in another one.
 */
#include "engine/render/mesh.h"

#include "engine/render/gl/gl_api.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/render/gl/device.h"

namespace eng {

// Red is taken from the lowest byte and alpha from the highest: 0x80FF4020 gives r 0x20, g 0x40, b
// 0xFF, a 0x80.
Color32 Color32::from(Color c) {
    uint32_t v = c.toRGBA8();
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}

Mesh::~Mesh() { Mesh::releaseGpu(); }

void Mesh::releaseGpu() {
    // Names are deleted only while the context that made them is current. In another context the
    // same numbers could belong to other objects, so there they are just forgotten.
    if (vao_ && gpuContext_ == gl::currentContextId()) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
    }
    vao_ = vbo_ = ibo_ = 0;
    dirty_ = true;
}

namespace {
std::string meshName(const Mesh& m) { return m.name().empty() ? "a mesh" : "mesh \"" + m.name() + "\""; }
}  // namespace

void Mesh::clear() {
    vertices_.clear();
    triangles_.clear();
    uvs_.clear();
    normals_.clear();
    colors_.clear();
    bounds_ = {};
    changed();
}

bool Mesh::setVertices(std::span<const Vec3> v) {
    // Stored indices were checked by setTriangles and are not negative, so the cast keeps their
    // value. Triangles 0, 1, 2 refuse a list of 2 vertices, because index 2 is not below 2.
    for (int32_t i : triangles_)
        if (static_cast<size_t>(i) >= v.size()) {
            log::error("Refused " + std::to_string(v.size()) + " vertices for " + meshName(*this) +
                       ": its triangles use vertex " + std::to_string(i));
            return false;
        }
    vertices_.assign(v.begin(), v.end());
    // Other per-vertex arrays follow the new count, keeping what they had.
    if (!uvs_.empty()) uvs_.resize(vertices_.size());
    // Added normals get the same -z default that bindForDraw uses for a mesh without normals;
    // added colours are opaque white.
    if (!normals_.empty()) normals_.resize(vertices_.size(), Vec3{0, 0, -1});
    if (!colors_.empty()) colors_.resize(vertices_.size());
    recalculateBounds();
    changed();
    return true;
}

bool Mesh::setTriangles(std::span<const int32_t> idx) {
    // An empty list passes both checks and removes all triangles.
    if (idx.size() % 3 != 0) {
        log::error("Refused triangles for " + meshName(*this) + ": " + std::to_string(idx.size()) +
                   " indices is not a multiple of 3");
        return false;
    }
    for (int32_t i : idx)
        if (i < 0 || static_cast<size_t>(i) >= vertices_.size()) {
            log::error("Refused triangles for " + meshName(*this) + ": index " + std::to_string(i) + " is outside its " +
                       std::to_string(vertices_.size()) + " vertices");
            return false;
        }
    triangles_.assign(idx.begin(), idx.end());
    changed();
    return true;
}

// An empty source is accepted and drops the array, after which bindForDraw fills in defaults.
// Otherwise the count must match exactly: a mesh of 4 vertices takes 0 or 4 UVs and refuses 3.
template <class T>
static bool setPerVertex(Mesh& m, std::vector<T>& dst, std::span<const T> src, size_t count, const char* what) {
    if (!src.empty() && src.size() != count) {
        log::error(std::string("Refused ") + std::to_string(src.size()) + " " + what + " for " + meshName(m) + ": it has " +
                   std::to_string(count) + " vertices");
        return false;
    }
    dst.assign(src.begin(), src.end());
    return true;
}

bool Mesh::setUVs(std::span<const Vec2> uv) {
    if (!setPerVertex(*this, uvs_, uv, vertices_.size(), "UVs")) return false;
    changed();
    return true;
}
bool Mesh::setNormals(std::span<const Vec3> n) {
    if (!setPerVertex(*this, normals_, n, vertices_.size(), "normals")) return false;
    changed();
    return true;
}
bool Mesh::setColors32(std::span<const Color32> c) {
    if (!setPerVertex(*this, colors_, c, vertices_.size(), "colours")) return false;
    changed();
    return true;
}
bool Mesh::setColors(std::span<const Color> c) {
    std::vector<Color32> c32(c.size());
    for (size_t i = 0; i < c.size(); ++i) c32[i] = Color32::from(c[i]);
    return setColors32(c32);
}

void Mesh::recalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from the first vertex rather than from zero keeps the origin out of the box: x
    // values 5 and 7 give 5 to 7, not 0 to 7.
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const Vec3& p : vertices_) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

namespace {
// One vertex as the GPU reads it: position at byte 0, UV at 12, colour at 20, normal at 24, 36
// bytes in all. The attribute pointers in bindForDraw must follow any change here.
struct MeshVertex {
    float x, y, z, u, v;
    Color32 color;
    float nx, ny, nz;
};
}  // namespace

void Mesh::bindForDraw(uint64_t frame) {
    if (vao_ && gpuContext_ != gl::currentContextId()) vao_ = vbo_ = ibo_ = 0;
    if (!vao_) {
        gpuContext_ = gl::currentContextId();
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // The vertex array object remembers this binding, so binding it later brings the index
        // buffer back as well.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glEnableVertexAttribArray(kAttribPosition);
        glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(kAttribUV);
        glVertexAttribPointer(kAttribUV, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, u)));
        glEnableVertexAttribArray(kAttribColor);
        // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, color)));
        glEnableVertexAttribArray(kAttribNormal);
        glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
        dirty_ = true;
    } else {
        glBindVertexArray(vao_);
    }
    // Changes reach the GPU at most once per frame.
    if (dirty_ && uploadedFrame_ != frame) {
        // A mesh drawn by two cameras in one frame uploads for the first. A change made between
        // the two draws raises the flag again and waits for a later frame.
        dirty_ = false;
        uploadedFrame_ = frame;
        std::vector<MeshVertex> data(vertices_.size());
        for (size_t i = 0; i < vertices_.size(); ++i) {
            MeshVertex& d = data[i];
            d.x = vertices_[i].x;
            d.y = vertices_[i].y;
            d.z = vertices_[i].z;
            Vec2 uv = i < uvs_.size() ? uvs_[i] : Vec2{};
            d.u = uv.x;
            d.v = uv.y;
            d.color = i < colors_.size() ? colors_[i] : Color32{};
            Vec3 n = i < normals_.size() ? normals_[i] : Vec3{0, 0, -1};
            d.nx = n.x;
            d.ny = n.y;
            d.nz = n.z;
        }
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(MeshVertex)), data.data(),
                     GL_DYNAMIC_DRAW);
        // This fills ibo_ through the bound vertex array, so no separate bind is needed.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles_.size() * sizeof(int32_t)),
                     triangles_.data(), GL_DYNAMIC_DRAW);
        // Counts the indices in the GPU buffer, not those in triangles_, so indexCount stays right
        // for the uploaded data while a newer change is still waiting.
        uploadedCount_ = static_cast<int>(triangles_.size());
    }
}

}  // namespace eng
