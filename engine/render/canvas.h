// Screen-space drawing for the UI: textured quads and texts in pixels of the drawing size,
// origin at the lower-left corner, y up. Used inside overlay passes, which run after every
// camera; the canvas pass comes before the immediate-mode pass.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl/device.h"
#include "engine/render/material.h"
#include "engine/render/text.h"
#include "engine/render/texture.h"

namespace eng {

class Device;

class ScreenCanvas {
public:
    ScreenCanvas(Device& device, Fonts& fonts) : device_(device), fonts_(fonts) {}

    int width() const { return width_; }
    int height() const { return height_; }

    // A rectangle with a texture (null: plain colour), its texture coordinates (y up) and a tint.
    // `material` replaces the default sprite material (its "_Color" multiplies the tint).
    void drawQuad(Rect rect, Texture* texture = nullptr, Rect uv = {0, 0, 1, 1}, Color color = Color::white(),
                  Material* material = nullptr);
    // Any four corners (lower-left, lower-right, upper-right, upper-left), for rotated images.
    void drawQuad(const std::array<Vec2, 4>& corners, Texture* texture, Rect uv, Color color,
                  Material* material = nullptr);
    void drawSprite(Rect rect, const Sprite& sprite, Color color = Color::white(), Material* material = nullptr);
    // A text placed in `rect` by the style's alignment (wrapped at the rect's width when asked).
    // Returns the size of the text's picture in pixels.
    Vec2 drawText(Rect rect, std::string_view text, const TextStyle& style);
    Fonts& fonts() { return fonts_; }

    // Clipping rectangles nest: drawing is limited to the intersection of all pushed.
    void pushClip(Rect rect);
    void popClip();

    // Draws what has been queued (called between passes and at the end).
    void flush();
    // Drawing code.
    void begin(int width, int height);
    void end();
    void setDefaultMaterial(MaterialRef m) { default_ = std::move(m); }

private:
    void flushIfChanged(Texture* tex, Material* mat);
    void applyClip();
    Device& device_;
    Fonts& fonts_;
    MaterialRef default_;
    int width_ = 0, height_ = 0;
    std::vector<QuadVertex> vertices_;
    Texture* batchTex_ = nullptr;
    Material* batchMat_ = nullptr;
    std::vector<Rect> clips_;
};

}  // namespace eng
