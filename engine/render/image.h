// RGBA8 pictures in memory, read from and written to PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA8, row 0 is the top row

    Image() = default;
    // Filled with one colour, packed as Color::toRGBA8 does (R in the lowest byte).
    Image(int w, int h, uint32_t rgba = 0);
    bool empty() const { return width <= 0 || height <= 0; }
    // x from the left, y from the top. Out-of-range reads give transparent black.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
    const uint8_t* at(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }

    // Loads a PNG (or any format stb reads); false with `error` set on failure.
    static bool load(const std::string& path, Image& out, std::string& error);
    bool savePng(const std::string& path, bool withAlpha = false) const;
};

}  // namespace eng
