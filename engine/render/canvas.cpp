/*
 * Gathers quads in pixel coordinates, measured from the lower-left corner, and draws them in
 * batches that share a texture and material. Drawing belongs between begin() and end(). A batch
 * goes to the device when the texture, material or clip changes, or at end(), so quads keep the
 * order in which they were added. Clips form a stack whose top is the device's scissor rectangle.
 */
#include "engine/render/canvas.h"

#include <algorithm>

namespace eng {

void ScreenCanvas::begin(int width, int height) {
    width_ = width;
    height_ = height;
    // Vertices left from a pass that was not ended are dropped, not drawn.
    vertices_.clear();
    clips_.clear();
    batchTex_ = nullptr;
    batchMat_ = nullptr;
    device_.setScissor(nullptr);
}

void ScreenCanvas::end() {
    flush();
    clips_.clear();
    device_.setScissor(nullptr);
}

void ScreenCanvas::flush() {
    if (vertices_.empty()) return;
    Material* mat = batchMat_ ? batchMat_ : default_.get();
    Mat4 proj = Mat4::ortho(0, static_cast<float>(width_), 0, static_cast<float>(height_), -1, 1);
    Mat4 identity;
    if (mat && device_.useMaterial(*mat, batchTex_, proj, identity))
        device_.drawQuads(vertices_.data(), static_cast<int>(vertices_.size() / 4));
    // Cleared even when the material could not be used, so those quads do not slip into the next
    // batch under another texture.
    vertices_.clear();
}

void ScreenCanvas::flushIfChanged(Texture* tex, Material* mat) {
    if (tex != batchTex_ || mat != batchMat_) {
        // Flushed before the new pair is stored, because flush() draws the waiting quads with
        // batchTex_ and batchMat_.
        flush();
        batchTex_ = tex;
        batchMat_ = mat;
    }
}

void ScreenCanvas::drawQuad(Rect r, Texture* texture, Rect uv, Color color, Material* material) {
    drawQuad({Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}, Vec2{r.xMax(), r.yMax()}, Vec2{r.x, r.yMax()}}, texture, uv, color,
             material);
}

void ScreenCanvas::drawQuad(const std::array<Vec2, 4>& c, Texture* texture, Rect uv, Color color, Material* material) {
    flushIfChanged(texture, material);
    uint32_t rgba = color.toRGBA8();
    float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    // Corners run lower-left, lower-right, upper-right, upper-left, matching the texture corners.
    // flush() counts quads as vertices / 4, so each quad must add exactly four.
    vertices_.push_back({c[0].x, c[0].y, 0, u0, v0, rgba});
    vertices_.push_back({c[1].x, c[1].y, 0, u1, v0, rgba});
    vertices_.push_back({c[2].x, c[2].y, 0, u1, v1, rgba});
    vertices_.push_back({c[3].x, c[3].y, 0, u0, v1, rgba});
}

void ScreenCanvas::drawSprite(Rect rect, const Sprite& sprite, Color color, Material* material) {
    drawQuad(rect, sprite.texture().get(), sprite.uv(), color, material);
}

Vec2 ScreenCanvas::drawText(Rect rect, std::string_view text, const TextStyle& style) {
    // 0 stands for no wrapping, so a rectangle narrower than one pixel is raised to 1 to keep
    // wrapping on.
    int wrap = style.wrap ? std::max(1, static_cast<int>(rect.width)) : 0;
    const TextImage* img = fonts_.layout(text, style, wrap);
    if (!img || !img->texture) return {};
    Rect at = alignInRect(rect, static_cast<float>(img->width), static_cast<float>(img->height), style.align);
    // Whole pixels keep glyphs sharp.
    at.x = std::round(at.x);
    at.y = std::round(at.y);
    drawQuad(at, img->texture.get(), {0, 0, 1, 1}, style.color);
    return {static_cast<float>(img->width), static_cast<float>(img->height)};
}

void ScreenCanvas::pushClip(Rect r) {
    // Waiting quads were added under the old clip and must be drawn before the scissor changes.
    flush();
    if (!clips_.empty()) {
        const Rect& o = clips_.back();
        float x0 = std::max(o.x, r.x), y0 = std::max(o.y, r.y);
        float x1 = std::min(o.xMax(), r.xMax()), y1 = std::min(o.yMax(), r.yMax());
        // Stores the overlap with the enclosing clip, so popping needs no recalculation: 80..140
        // inside 0..100 becomes x 80, width 20. Clips that do not overlap get size 0.
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(r);
    applyClip();
}

void ScreenCanvas::popClip() {
    flush();
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void ScreenCanvas::applyClip() {
    if (clips_.empty()) {
        device_.setScissor(nullptr);
        return;
    }
    Rect r = clips_.back();
    // Rounded outwards so partly covered pixels stay visible: 10.4 to 20.2 becomes 10 to 21, a
    // width of 11.
    Rect px{std::floor(r.x), std::floor(r.y), std::ceil(r.xMax()) - std::floor(r.x), std::ceil(r.yMax()) - std::floor(r.y)};
    device_.setScissor(&px);
}

}  // namespace eng
