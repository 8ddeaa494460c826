/*
 * Keeps a picture in memory and uploads it to GL when it is needed for drawing. The setters only
 * mark the texture dirty; glTexture then makes a name for the current context if there is none and
 * sends parameters and pixels together. Because the CPU copy stays, a change of context is met by
 * uploading again.
 */
#include "engine/render/texture.h"

#include "engine/render/gl/gl_api.h"

#include <algorithm>
#include <cstring>

#include "engine/render/gl/device.h"

namespace eng {

Texture::Texture(Image image, TextureFilter filter)
    : width_(image.width), height_(image.height), filter_(filter), image_(std::move(image)) {}

Texture::~Texture() { Texture::releaseGpu(); }

void Texture::setFilter(TextureFilter f) {
    filter_ = f;
    dirty_ = true;
}

void Texture::setImage(Image image) {
    image_ = std::move(image);
    // Read from image_, since the parameter has just been moved from.
    width_ = image_.width;
    height_ = image_.height;
    dirty_ = true;
}

void Texture::releaseGpu() {
    if (gl_ && gpuContext_ == gl::currentContextId()) glDeleteTextures(1, &gl_);
    // Cleared even when nothing was deleted, so the next glTexture call starts afresh.
    gl_ = 0;
    dirty_ = true;
}

unsigned Texture::glTexture() {
    if (destroyed()) return 0;
    if (gl_ && gpuContext_ != gl::currentContextId()) gl_ = 0;  // made in another context, gone
    if (!gl_) {
        glGenTextures(1, &gl_);
        gpuContext_ = gl::currentContextId();
        dirty_ = true;
    }
    if (dirty_) {
        // One flag covers filter and pixels, so changing only the filter also uploads the whole
        // picture again.
        dirty_ = false;
        glBindTexture(GL_TEXTURE_2D, gl_);
        GLint f = filter_ == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (!image_.empty()) {
            // Texture coordinates run upwards: the picture's bottom row goes first.
            std::vector<uint8_t> flipped(image_.pixels.size());
            size_t row = static_cast<size_t>(image_.width) * 4;
            // With height 4, source row 0 goes to row 3 and row 3 to row 0.
            for (int y = 0; y < image_.height; ++y)
                std::memcpy(flipped.data() + row * (image_.height - 1 - y), image_.pixels.data() + row * y, row);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image_.width, image_.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         flipped.data());
        }
    }
    return gl_;
}

// A pixelsPerUnit of zero or less becomes 100, as size() divides by it.
Sprite::Sprite(TextureRef texture, Rect pixelRect, Vec2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(pixelRect), pivot_(pivot), ppu_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f) {}

Rect Sprite::uv() const {
    Texture* t = texture_.get();
    if (!t || t->width() <= 0 || t->height() <= 0) return {0, 0, 1, 1};
    float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    // A 32 x 64 rect at (32, 0) in a 128 x 64 texture gives {0.25, 0, 0.25, 1}.
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace eng
