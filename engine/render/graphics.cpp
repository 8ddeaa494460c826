/*
 * Draws full-screen passes and world-space lines through Device, choosing target, viewport and
 * scissor on the way. Both blits and blitMultiTap go through run, which records the pass, binds
 * the target, sets the scissor and the material, then draws one quad; drawFullScreen does the same
 * on the target already bound. A null target means the screen, narrowed to the camera's rectangle
 * between beginCamera and endCamera. Target and limit persist from call to call, so one pass
 * affects the next.
 */
#include "engine/render/graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl/device.h"

namespace eng {

void Graphics::bindTarget(RenderTexture* rt) {
    current_ = rt;
    if (rt) {
        device_.bindTarget(rt->glFramebuffer(), rt->width(), rt->height());
        return;
    }
    // The screen: the current camera's part of it.
    if (!screen_) return;
    device_.bindTarget(screen_->glFramebuffer(), screen_->width(), screen_->height());
    if (camera_) {
        device_.setViewport(cameraRect_);
        device_.setScissor(&cameraRect_);
    }
}

void Graphics::applyScissor(RenderTexture* rt) {
    Rect base;
    bool screenPart = !rt && camera_;
    if (rt) {
        base = {0, 0, static_cast<float>(rt->width()), static_cast<float>(rt->height())};
    } else if (camera_) {
        base = cameraRect_;
    } else if (screen_) {
        base = {0, 0, static_cast<float>(screen_->width()), static_cast<float>(screen_->height())};
    }
    if (!limited_) {
        device_.setScissor(screenPart ? &cameraRect_ : nullptr);
        return;
    }
    // On a base at x 0 that is 101 pixels wide, a limit with x 0.25 and width 0.5 spans 25.25 to
    // 75.75, which rounds outwards to 25 and 76, a width of 51. Each edge is clamped by itself, so
    // a limit hanging over the left side is cut there, not shifted.
    float x0 = std::floor(base.x + std::clamp(limit_.x, 0.0f, 1.0f) * base.width);
    float y0 = std::floor(base.y + std::clamp(limit_.y, 0.0f, 1.0f) * base.height);
    float x1 = std::ceil(base.x + std::clamp(limit_.x + limit_.width, 0.0f, 1.0f) * base.width);
    float y1 = std::ceil(base.y + std::clamp(limit_.y + limit_.height, 0.0f, 1.0f) * base.height);
    Rect px{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    device_.setScissor(&px);
}

void Graphics::limitTo(const Rect* area) {
    limited_ = area != nullptr;
    // The rectangle is copied, so the caller's may go away after the call.
    if (area) limit_ = *area;
    applyScissor(current_);
}

void Graphics::setRenderTarget(RenderTexture* rt) {
    bindTarget(rt);
    applyScissor(rt);
}

void Graphics::clear(Color c) {
    // glClear obeys the scissor, so setting it first keeps the clear inside the limit and, on the
    // screen, inside the camera's rectangle.
    applyScissor(current_);
    device_.clear(c);
}

void Graphics::note(GraphicsCall::Kind kind, Texture* src, RenderTexture* dst, const Material* m,
                    const std::array<Vec2, 4>* taps) {
    if (!recorder_) return;
    GraphicsCall c;
    c.kind = kind;
    if (src) {
        c.sourceWidth = src->width();
        c.sourceHeight = src->height();
    }
    c.target = dst;
    RenderTexture* shown = dst ? dst : screen_;
    if (shown) {
        c.targetWidth = shown->width();
        c.targetHeight = shown->height();
    }
    if (taps) c.taps = *taps;
    // A bare pointer: whoever reads the record has to keep the material alive until then.
    c.material = m;
    if (limited_) c.area = limit_;
    recorder_->push_back(c);
}

void Graphics::run(Texture* src, RenderTexture* dst, Material& m, const std::array<Vec2, 4>* taps,
                   GraphicsCall::Kind kind) {
    // Sampling a texture that is attached to the bound framebuffer is undefined in OpenGL.
    // Returning before note keeps the skipped pass out of the record.
    if (src && src == dst) {
        log::error("An image effect tried to draw a picture into itself; the draw was skipped");
        return;
    }
    note(kind, src, dst, kind == GraphicsCall::Kind::Copy ? nullptr : &m, taps);
    bindTarget(dst);
    applyScissor(dst);
    Mat4 identity;
    std::array<Vec2, 4> uvTaps{};
    if (taps && src) {
        Vec2 ts = src->texelSize();
        for (int i = 0; i < 4; ++i) uvTaps[i] = {(*taps)[i].x * ts.x, (*taps)[i].y * ts.y};
    }
    // On false nothing is drawn, yet the pass is already recorded and dst stays the current
    // target.
    if (!device_.useMaterial(m, src, identity, identity, taps ? &uvTaps : nullptr)) return;
    device_.drawFullScreenQuad();
}

void Graphics::blit(Texture& src, RenderTexture* dst) {
    if (!copy_) return;
    // The blending copy needs the flag, the matching target and its material; without one of them
    // the plain copy is used. Both are recorded as Copy with a null material.
    Material& m = copiesOver_ && dst == overTarget_ && copyOver_ ? *copyOver_ : *copy_;
    run(&src, dst, m, nullptr, GraphicsCall::Kind::Copy);
}

void Graphics::blit(Texture& src, RenderTexture* dst, Material& material) {
    run(&src, dst, material, nullptr, GraphicsCall::Kind::Draw);
}

void Graphics::blitMultiTap(Texture& src, RenderTexture* dst, Material& material, const std::array<Vec2, 4>& offsets) {
    run(&src, dst, material, &offsets, GraphicsCall::Kind::MultiTap);
}

void Graphics::drawFullScreen(Texture* src, Material& material) {
    // src is tested first because a null source and a null current_ (the screen) would otherwise
    // compare equal.
    if (src && src == current_) {
        log::error("An image effect tried to draw a picture into itself; the draw was skipped");
        return;
    }
    note(GraphicsCall::Kind::FullScreen, src, current_, &material, nullptr);
    applyScissor(current_);
    Mat4 identity;
    if (!device_.useMaterial(material, src, identity, identity, nullptr)) return;
    device_.drawFullScreenQuad();
}

void Graphics::drawLines(Material& material, std::span<const LineVertex> vertices) {
    if (!camera_) {
        log::warning("Lines can only be drawn while a camera draws (in onPostRender)");
        return;
    }
    if (vertices.size() < 2) return;
    std::vector<QuadVertex> v(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const LineVertex& s = vertices[i];
        v[i] = {s.position.x, s.position.y, s.position.z, 0, 0, s.color.toRGBA8()};
    }
    Mat4 identity;
    // Positions are already in world space, so the model matrix is the identity and viewProj_ does
    // the whole transform.
    if (!device_.useMaterial(material, nullptr, viewProj_, identity, nullptr)) return;
    device_.drawLines(v.data(), static_cast<int>(v.size()));
}

bool Graphics::imageEffectsSupported() const { return copy_ && copy_->shader() && copy_->shader()->isSupported(); }

// Stores state without touching the device; the rectangle takes effect at the next bind or scissor
// for the screen.
void Graphics::beginCamera(const Camera* cam, Mat4 viewProjection, Rect pixelRect) {
    camera_ = cam;
    viewProj_ = viewProjection;
    cameraRect_ = pixelRect;
}

void Graphics::endCamera() {
    // viewProj_ and cameraRect_ keep their old values, but nothing here reads them while camera_
    // is null.
    camera_ = nullptr;
    limited_ = false;
    content_ = {0, 0, 1, 1};
}

}  // namespace eng
