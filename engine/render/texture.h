// Textures: a picture on the GPU with its CPU copy, and sprites cut from them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/render/asset.h"
#include "engine/render/image.h"

namespace eng {

enum class TextureFilter { Linear, Point };

class Texture : public Asset {
public:
    Texture() = default;
    Texture(Image image, TextureFilter filter = TextureFilter::Linear);
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 texelSize() const { return {width_ > 0 ? 1.0f / width_ : 0.0f, height_ > 0 ? 1.0f / height_ : 0.0f}; }
    TextureFilter filter() const { return filter_; }
    void setFilter(TextureFilter f);
    // The CPU copy (empty for render textures).
    const Image& image() const { return image_; }
    // Replaces the picture; uploaded when next drawn.
    void setImage(Image image);

    // The GL texture name, uploading first when needed (drawing code only).
    virtual unsigned glTexture();

protected:
    void releaseGpu() override;
    int width_ = 0;
    int height_ = 0;
    TextureFilter filter_ = TextureFilter::Linear;
    Image image_;
    unsigned gl_ = 0;
    unsigned gpuContext_ = 0;
    bool dirty_ = true;
};
using TextureRef = AssetRef<Texture>;

// A handle that does not keep the texture alive: for temporary pictures used within one draw.
inline TextureRef borrowTexture(Texture* t) { return TextureRef(std::shared_ptr<Texture>(std::shared_ptr<Texture>{}, t)); }

// A rectangle of a texture drawn as a quad: size = rect / pixelsPerUnit, pivot in 0..1 of the rect.
class Sprite : public Asset {
public:
    Sprite(TextureRef texture, Rect pixelRect, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    const TextureRef& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return ppu_; }
    Vec2 size() const { return {rect_.width / ppu_, rect_.height / ppu_}; }  // world units
    Rect uv() const;  // normalised texture coordinates, y up

private:
    TextureRef texture_;
    Rect rect_;
    Vec2 pivot_;
    float ppu_;
};
using SpriteRef = AssetRef<Sprite>;

}  // namespace eng
