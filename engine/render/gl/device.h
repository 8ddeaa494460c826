// The renderer's OpenGL state: the shared quad and line buffers, material binding, blend and
// target state. Everything GL-specific outside the asset classes lives here.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"

namespace eng {

class Mesh;

// One vertex of the shared quad stream (sprites, particles, texts, canvas, full-screen draws).
struct QuadVertex {
    float x, y, z;
    float u, v;
    uint32_t color;  // RGBA8, R in the lowest byte
};

namespace gl {
// GL objects belong to one context; resources remember the context they were made in and only
// delete their names while that context is the current one (otherwise the names are gone with it).
unsigned currentContextId();
void setCurrentContextId(unsigned id);
unsigned newContextId();
}  // namespace gl

class Device {
public:
    Device();
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    unsigned contextId() const { return contextId_; }
    void makeCurrentId() { gl::setCurrentContextId(contextId_); }

    // Target: framebuffer 0 is the window's; `viewport` in pixels of that target.
    void bindTarget(unsigned fbo, int width, int height);
    void setViewport(Rect px);
    void setScissor(const Rect* px);  // null: off
    void clear(Color c);
    int targetWidth() const { return targetW_; }
    int targetHeight() const { return targetH_; }

    // Binds the material's program and parameters. `mainTex` (if any) is "_MainTex" unless
    // the material sets its own. False when the shader is missing or unsupported.
    bool useMaterial(Material& m, Texture* mainTex, const Mat4& viewProj, const Mat4& model,
                     const std::array<Vec2, 4>* taps = nullptr);
    void drawQuads(const QuadVertex* v, int quadCount);
    // One upload for many draws: quads [first, first + count) of the last upload.
    void uploadQuads(const QuadVertex* v, int quadCount);
    void drawQuadRange(int firstQuad, int quadCount);
    void drawMesh(Mesh& mesh, uint64_t frame);
    void drawLines(const QuadVertex* v, int vertexCount);
    // A quad covering the whole target, uv 0..1 (y up).
    void drawFullScreenQuad();

    Texture& white() { return *white_; }
    int drawCalls() const { return drawCalls_; }
    void resetCounters() { drawCalls_ = 0; }
    // Forget cached GL state (after code outside the renderer drew).
    void invalidate() { blend_ = -1; program_ = 0; }
    uint64_t frame = 0;
    // Game time in seconds at this frame: every shader with a uniform "_Time" gets it (what moves).
    float time = 0.0f;

private:
    void applyBlend(BlendMode b);
    unsigned contextId_;
    unsigned quadVao_ = 0, quadVbo_ = 0, quadIbo_ = 0;
    size_t quadVboBytes_ = 0;
    int quadIndexCapacity_ = 0;
    unsigned lineVao_ = 0, lineVbo_ = 0;
    size_t lineVboBytes_ = 0;
    TextureRef white_;
    int targetW_ = 0, targetH_ = 0;
    int blend_ = -1;
    unsigned program_ = 0;
    int drawCalls_ = 0;
};

// Vertex attribute locations every shader is linked with.
enum VertexAttrib : unsigned { kAttribPosition = 0, kAttribUV = 1, kAttribColor = 2, kAttribNormal = 3 };

}  // namespace eng
