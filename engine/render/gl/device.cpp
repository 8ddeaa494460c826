/*
 * Issues the OpenGL calls for drawing quads, lines, meshes and full-screen passes. A caller binds
 * a target, sets up a material with useMaterial(), then calls a draw method, which uses whatever
 * program, textures and blending are current. The program, blend mode and buffer sizes are
 * remembered between calls to avoid repeated work, so code that changes the program or blending
 * directly would make those records wrong. Quads and lines share one vertex layout but have
 * separate buffers.
 */
#include "engine/render/gl/device.h"

#include "engine/render/gl/gl_api.h"

#include <cstddef>
#include <string>

#include "engine/render/mesh.h"

namespace eng {
namespace gl {
namespace {
unsigned g_current = 0;
// Incremented before use, so the first id is 1 and 0 means that no device has been made yet.
unsigned g_next = 0;
}  // namespace
unsigned currentContextId() { return g_current; }
void setCurrentContextId(unsigned id) { g_current = id; }
unsigned newContextId() { return ++g_next; }
}  // namespace gl

namespace {
// The pointers are recorded in the bound vertex array and refer to the bound GL_ARRAY_BUFFER, so
// both must be bound before this call. Colour bytes are normalised, so 255 reaches the shader as
// 1.0.
void quadAttribs() {
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, x)));
    glEnableVertexAttribArray(kAttribUV);
    glVertexAttribPointer(kAttribUV, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, u)));
    glEnableVertexAttribArray(kAttribColor);
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    glDisableVertexAttribArray(kAttribNormal);
    // Quads carry no normals; with the array disabled, shaders read this constant, which points
    // back at a camera looking along +z.
    glVertexAttrib3f(kAttribNormal, 0, 0, -1);
}
void setMat4(int loc, const Mat4& m) {
    // A location of -1 means the shader has no such uniform.
    if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, m.m);
}
}  // namespace

Device::Device() : contextId_(gl::newContextId()) {
    gl::setCurrentContextId(contextId_);
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glGenBuffers(1, &quadIbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    // The vertex array remembers the index buffer binding, so uploadQuads() only has to bind
    // quadVao_ to reach it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    quadAttribs();
    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineVbo_);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    quadAttribs();
    glBindVertexArray(0);
    // Bound wherever a material or caller supplies no texture, so that multiplying by the sample
    // leaves the colour as it is.
    white_ = makeAsset<Texture>(Image(4, 4, 0xffffffffu));
    white_->setName("white");
    // Without a depth test, later draws cover earlier ones, so the order of the calls decides what
    // is on top. Without culling, mirrored quads still show.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

// The delete calls act on the current context, so the one this device was created in must still be
// current.
Device::~Device() {
    white_.reset();
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteBuffers(1, &quadIbo_);
    glDeleteVertexArrays(1, &lineVao_);
    glDeleteBuffers(1, &lineVbo_);
}

void Device::bindTarget(unsigned fbo, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    targetW_ = width;
    targetH_ = height;
    glViewport(0, 0, width, height);
    // Clearing obeys the scissor, so a rectangle left from the previous target would limit the
    // next clear. Set viewport and scissor after binding, as both are reset here.
    glDisable(GL_SCISSOR_TEST);
}

void Device::setViewport(Rect px) {
    glViewport(static_cast<int>(px.x), static_cast<int>(px.y), static_cast<int>(px.width), static_cast<int>(px.height));
}

void Device::setScissor(const Rect* px) {
    if (!px) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // glScissor rejects negative sizes; an empty rectangle becomes size 0, which lets nothing
    // through.
    int w = px->width > 0 ? static_cast<int>(px->width) : 0;
    int h = px->height > 0 ? static_cast<int>(px->height) : 0;
    glScissor(static_cast<int>(px->x), static_cast<int>(px->y), w, h);
}

// glClear ignores the viewport but obeys the scissor, so clearing part of a target needs
// setScissor() first.
void Device::clear(Color c) {
    glClearColor(clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a));
    glClear(GL_COLOR_BUFFER_BIT);
}

void Device::applyBlend(BlendMode b) {
    if (blend_ == static_cast<int>(b)) return;
    blend_ = static_cast<int>(b);
    switch (b) {
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own source factor of one: alpha 0.5 drawn onto a transparent target is
            // stored as 0.5, where GL_SRC_ALPHA would store 0.25.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Source alpha does not weaken the colour here, and the target's alpha stays as it
            // was.
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Behind:
            glEnable(GL_BLEND);
            // Draws only into what the target leaves uncovered: where its alpha is 0.75, a quarter
            // of the source is added.
            glBlendFuncSeparate(GL_ONE_MINUS_DST_ALPHA, GL_ONE, GL_ONE_MINUS_DST_ALPHA, GL_ONE);
            break;
        case BlendMode::Premultiplied:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
}

// Returns false before touching any state when the shader is absent or unsupported; the previous
// program is then still current, so the caller should not draw.
bool Device::useMaterial(Material& m, Texture* mainTex, const Mat4& viewProj, const Mat4& model,
                         const std::array<Vec2, 4>* taps) {
    Shader* s = m.shader();
    if (!s || !s->isSupported()) return false;
    if (program_ != s->program()) {
        program_ = s->program();
        glUseProgram(program_);
    }
    applyBlend(m.blend());
    setMat4(s->uniform("u_viewProj"), viewProj);
    setMat4(s->uniform("u_model"), model);
    if (int timeLoc = s->uniform("_Time"); timeLoc >= 0) glUniform1f(timeLoc, time);
    int unit = 0;
    auto bindTexture = [&](const std::string& name, Texture* t) {
        int loc = s->uniform(name);
        int texel = s->uniform(name + "_TexelSize");
        // A texture the shader does not use takes no unit, so units stay consecutive from 0.
        if (loc < 0 && texel < 0) return;
        if (!t) t = white_.get();
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, t->glTexture());
        if (loc >= 0) glUniform1i(loc, unit);
        if (texel >= 0) {
            Vec2 ts = t->texelSize();
            glUniform4f(texel, ts.x, ts.y, static_cast<float>(t->width()), static_cast<float>(t->height()));
        }
        ++unit;
    };
    Texture* main = mainTex;
    // The material's own _MainTex wins over the caller's texture; if its handle reads as absent,
    // white is bound, not mainTex.
    if (m.has("_MainTex")) main = m.getTexture("_MainTex").get();
    bindTexture("_MainTex", main);
    int colorLoc = s->uniform("_Color");
    // Uniform values stay in the program between draws, so without this a material lacking _Color
    // would take the tint of the previous one.
    if (colorLoc >= 0 && !m.has("_Color")) glUniform4f(colorLoc, 1, 1, 1, 1);
    for (auto& [name, value] : m.params()) {
        if (name == "_MainTex") continue;
        if (auto* t = std::get_if<TextureRef>(&value)) {
            bindTexture(name, t->get());
            continue;
        }
        int loc = s->uniform(name);
        if (loc < 0) continue;
        if (auto* f = std::get_if<float>(&value)) glUniform1f(loc, *f);
        else if (auto* c = std::get_if<Color>(&value))
            glUniform4f(loc, clamp01(c->r), clamp01(c->g), clamp01(c->b), clamp01(c->a));
        else if (auto* v = std::get_if<Vec4>(&value)) glUniform4f(loc, v->x, v->y, v->z, v->w);
    }
    int tapLoc = s->uniform("u_taps");
    if (tapLoc >= 0) {
        // Sent even without taps, for the same reason: zeros replace the offsets of an earlier
        // draw.
        float t[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        if (taps)
            for (int i = 0; i < 4; ++i) {
                t[i * 2] = (*taps)[i].x;
                t[i * 2 + 1] = (*taps)[i].y;
            }
        glUniform2fv(tapLoc, 4, t);
    }
    glActiveTexture(GL_TEXTURE0);
    return true;
}

void Device::uploadQuads(const QuadVertex* v, int quadCount) {
    if (quadCount <= 0) return;
    glBindVertexArray(quadVao_);
    // The indices follow a fixed pattern, so they are rebuilt only when more quads are needed.
    // Capacity doubles from 1024: 3000 quads give 4096. Quad 1 owns vertices 4 to 7 and gets
    // indices 4, 5, 6, 6, 7, 4.
    if (quadIndexCapacity_ < quadCount) {
        int cap = quadIndexCapacity_ > 0 ? quadIndexCapacity_ : 1024;
        while (cap < quadCount) cap *= 2;
        std::vector<uint32_t> idx(static_cast<size_t>(cap) * 6);
        for (int q = 0; q < cap; ++q) {
            uint32_t b = static_cast<uint32_t>(q) * 4;
            uint32_t* o = idx.data() + static_cast<size_t>(q) * 6;
            o[0] = b; o[1] = b + 1; o[2] = b + 2; o[3] = b + 2; o[4] = b + 3; o[5] = b;
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                     GL_STATIC_DRAW);
        quadIndexCapacity_ = cap;
    }
    size_t bytes = static_cast<size_t>(quadCount) * 4 * sizeof(QuadVertex);
    // Unlike the index buffer, this binding is not part of the vertex array and must be made each
    // time.
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    if (bytes > quadVboBytes_) quadVboBytes_ = bytes * 2;
    // Orphan the old storage so the driver need not wait for earlier draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVboBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), v);
}

// Draws from the last upload, so the range must lie within it. The offset is in bytes: firstQuad
// 10 skips 60 indices, or 240 bytes.
void Device::drawQuadRange(int firstQuad, int quadCount) {
    if (quadCount <= 0) return;
    glBindVertexArray(quadVao_);
    glDrawElements(GL_TRIANGLES, quadCount * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(firstQuad) * 6 * sizeof(uint32_t)));
    ++drawCalls_;
}

// Replaces the contents of the shared quad buffer, so ranges from an earlier uploadQuads() cannot
// be drawn afterwards.
void Device::drawQuads(const QuadVertex* v, int quadCount) {
    uploadQuads(v, quadCount);
    drawQuadRange(0, quadCount);
}

void Device::drawLines(const QuadVertex* v, int vertexCount) {
    if (vertexCount < 2) return;
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    size_t bytes = static_cast<size_t>(vertexCount) * sizeof(QuadVertex);
    if (bytes > lineVboBytes_) lineVboBytes_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVboBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), v);
    // Each line takes two vertices; an odd last one is dropped, so 7 vertices draw 3 lines.
    glDrawArrays(GL_LINES, 0, vertexCount - vertexCount % 2);
    ++drawCalls_;
}

void Device::drawMesh(Mesh& mesh, uint64_t frameNo) {
    if (!mesh.hasTriangles() && mesh.indexCount() == 0) return;
    mesh.bindForDraw(frameNo);
    // The count is checked again after binding because the draw uses its value at this point. The
    // null pointer below means offset 0 in the bound index buffer.
    if (mesh.indexCount() == 0) return;
    glDrawElements(GL_TRIANGLES, mesh.indexCount(), GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

void Device::drawFullScreenQuad() {
    const uint32_t w = 0xffffffffu;
    // The corners span clip space from -1 to 1, so they fill the viewport only when the material
    // was set up with identity matrices.
    QuadVertex q[4] = {{-1, -1, 0, 0, 0, w}, {1, -1, 0, 1, 0, w}, {1, 1, 0, 1, 1, w}, {-1, 1, 0, 0, 1, w}};
    drawQuads(q, 1);
}

}  // namespace eng
