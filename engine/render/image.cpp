/*
 * Builds, reads, edits and saves pictures as one flat byte array, four bytes per pixel with rows
 * from the top. Loading converts every file to that layout, so the pixel accessors need no format
 * cases. Saving leaves the alpha out unless asked.
 */
#include "engine/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace eng {

// Negative sizes become 0. Widening to size_t before multiplying keeps large pictures from
// overflowing int. An rgba of 0xFF0000FF is stored as bytes 255, 0, 0, 255, which is opaque red.
Image::Image(int w, int h, uint32_t rgba) : width(std::max(0, w)), height(std::max(0, h)) {
    pixels.resize(static_cast<size_t>(width) * height * 4);
    uint8_t c[4] = {static_cast<uint8_t>(rgba), static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba >> 16),
                    static_cast<uint8_t>(rgba >> 24)};
    for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], c, 4);
}

Color Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
    const uint8_t* p = at(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint32_t v = c.toRGBA8();
    // Pixel (2, 1) of a picture 4 wide starts at byte (1 * 4 + 2) * 4 = 24.
    uint8_t* p = pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

bool Image::load(const std::string& path, Image& out, std::string& error) {
    int w = 0, h = 0, n = 0;
    // The 4 makes stb deliver RGBA whatever the file holds; n receives the file's own channel
    // count. On failure out is left untouched.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        error = why ? why : "unreadable";
        return false;
    }
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

bool Image::savePng(const std::string& path, bool withAlpha) const {
    if (empty()) return false;
    if (withAlpha) return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0, j = 0; i < pixels.size(); i += 4, j += 3) {
        rgb[j] = pixels[i];
        rgb[j + 1] = pixels[i + 1];
        rgb[j + 2] = pixels[i + 2];
    }
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

}  // namespace eng
