/*
 * Builds framebuffer-backed textures on demand and recycles temporary ones through a pool.
 * Constructing one records its size; the GL objects are made on the first glTexture or
 * glFramebuffer call, and again if the current context is no longer the one that made them. The
 * pool owns its pictures and lends raw pointers, matching on exact size and depth bits.
 */
#include "engine/render/render_texture.h"

#include "engine/render/gl/gl_api.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/gl/device.h"

namespace eng {

RenderTexture::RenderTexture(int width, int height, int depthBits) : depthBits_(depthBits) {
    // A framebuffer attachment of zero width or height can never be complete, so sizes start at 1.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

RenderTexture::~RenderTexture() { RenderTexture::releaseGpu(); }

void RenderTexture::releaseGpu() {
    // In another context the same numbers may name other objects, so there they are forgotten
    // without being deleted.
    if (fbo_ && gpuContext_ == gl::currentContextId()) {
        glDeleteFramebuffers(1, &fbo_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
    }
    fbo_ = depth_ = 0;
    Texture::releaseGpu();
}

void RenderTexture::create() {
    if (fbo_ && gpuContext_ == gl::currentContextId()) return;
    fbo_ = depth_ = gl_ = 0;
    gpuContext_ = gl::currentContextId();
    glGenTextures(1, &gl_);
    glBindTexture(GL_TEXTURE_2D, gl_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo_);
    // The new framebuffer stays bound on return, so a caller must bind its own target after the
    // call that builds it.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl_, 0);
    // Any positive value gets 24-bit storage, yet the pool still keeps requests for 16 and 24
    // apart.
    if (depthBits_ > 0) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log::error("Render texture " + std::to_string(width_) + "x" + std::to_string(height_) + " is incomplete");
    dirty_ = false;
}

unsigned RenderTexture::glTexture() {
    if (destroyed()) return 0;
    create();
    return gl_;
}

unsigned RenderTexture::glFramebuffer() {
    if (destroyed()) return 0;
    create();
    return fbo_;
}

// ---------------------------------------------------------------- pool

RenderTexture* RenderTexturePool::acquire(int width, int height, int depthBits) {
    width = std::max(1, width);
    height = std::max(1, height);
    for (Entry& e : entries_)
        if (!e.inUse && e.rt->width() == width && e.rt->height() == height && e.rt->depthBits() == depthBits) {
            // A reused picture keeps its old pixels; the borrower has to clear or overwrite them.
            e.inUse = true;
            e.idleFrames = 0;
            peak_ = std::max(peak_, outstanding());
            return e.rt.get();
        }
    // Growing the vector moves the entries but not the pictures, so pointers already lent stay
    // valid.
    entries_.push_back({std::make_shared<RenderTexture>(width, height, depthBits), true, 0});
    peak_ = std::max(peak_, outstanding());
    return entries_.back().rt.get();
}

void RenderTexturePool::release(RenderTexture* rt) {
    if (!rt) return;
    for (Entry& e : entries_)
        if (e.rt.get() == rt) {
            e.inUse = false;
            e.idleFrames = 0;
            return;
        }
    log::warning("A picture that is not a temporary one was given back to the pool");
}

int RenderTexturePool::outstanding() const {
    int n = 0;
    for (const Entry& e : entries_) n += e.inUse ? 1 : 0;
    return n;
}

void RenderTexturePool::endFrame() {
    // Pictures on loan do not age. A returned one survives 30 calls and is freed by the 31st.
    std::erase_if(entries_, [](Entry& e) { return !e.inUse && ++e.idleFrames > 30; });
}

// Lent pictures are dropped too, so no pointer from acquire may be used afterwards.
void RenderTexturePool::clear() { entries_.clear(); }

}  // namespace eng
