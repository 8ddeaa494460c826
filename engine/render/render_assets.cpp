// The renderer's assets by name: shaders, materials, sprites and textures under assets/.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/render/render.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// Turns asset names into shared objects, each kind kept in its own map. Shaders are all compiled
// up front by loadShaders, and shader() then only looks them up, so the folder must be loaded
// before a shader or material is asked for. Textures, sprites and materials are read from disk on
// first request and cached on success. Requests chain: a sprite asks for its texture, a material
// for its shader and textures. The built-in shapes are put into the same sprite and texture maps,
// so they must be made before their names are requested, or the lookup would go to the disk.
bool readText(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Names come from data files: they must stay inside the asset folder.
bool safeName(const std::string& name) {
    // The limit counts bytes, not characters.
    if (name.empty() || name.size() > 200) return false;
    // Two dots are refused wherever they stand, so "a..b" fails too. A forward slash inside the
    // name is allowed, which lets assets sit in subfolders.
    if (name.find("..") != std::string::npos || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    // Without the cast, bytes of 128 and up could be negative where char is signed, and UTF-8
    // names would be refused as control characters.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 32) return false;
    return true;
}

// Eases from 0 at e0 to 1 at e1 and stays flat outside them; e0 and e1 must differ because their
// difference is the divisor.
float smoothstep01(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// A white shape with an antialiased edge; `inside` gives the signed distance in pixels (negative inside).
template <class F>
Image shape(int size, F distance) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Adding a half samples the pixel's centre, so a 128-pixel shape is symmetric about
            // 64: pixels 63 and 64 sit at 63.5 and 64.5.
            float d = distance(x + 0.5f, y + 0.5f);
            // The edge fades over 1.5 pixels: d = 0 gives alpha 0.5, d = -0.375 gives about 0.84,
            // and 0.75 or more gives 0.
            float a = 1.0f - smoothstep01(-0.75f, 0.75f, d);
            img.setPixel(x, y, {1, 1, 1, a});
        }
    return img;
}

}  // namespace

// Draws each shape from a distance function, copies all four into a 2 by 2 atlas, then cuts the
// sprites out of that atlas.
void Render::makeBuiltinSprites() {
    const int n = 128;
    const float c = n * 0.5f;
    Image shapes[4] = {
        Image(n, n, 0xffffffffu),
        shape(n, [&](float x, float y) { return std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) - (c - 1); }),
        shape(n, [&](float x, float y) {
            // Upward triangle filling the square: apex at the top centre (image rows run downwards).
            float yy = n - y;
            // The left side is the line yy = 2(x - 1), and the right side mirrors it; they meet at
            // x = 64, height 126. Dividing by the square root of 5, the length of the line's
            // normal (2, 1), turns the value into pixels, which the edge fade expects.
            float left = (yy - 2.0f * (x - 1)) / std::sqrt(5.0f);
            float right = (yy - 2.0f * (n - 1 - x)) / std::sqrt(5.0f);
            // The largest of the three distances is negative only where the point is inside all
            // three sides.
            return std::max({1.0f - yy, left, right});
        }),
        shape(n, [&](float x, float y) {
            // The corner radius is 25.6, so qx and qy measure from an inner box reaching 37.4 from
            // the centre. At x = 127, y = 64, qx is 25.6 and qy is -37.4, giving 25.6 + 0 - 25.6 =
            // 0, exactly on the edge.
            float r = n * 0.2f;
            float qx = std::fabs(x - c) - (c - 1 - r), qy = std::fabs(y - c) - (c - 1 - r);
            float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            // The first term is the distance outside the inner box; the second takes over inside
            // it, where both q values are negative.
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
        }),
    };
    const char* names[4] = {"Square", "Circle", "Triangle", "RoundedSquare"};
    // All four share one texture, so sprites of different built-in shapes draw in one batch.
    // Each cell has a 2-pixel gutter; the square's gutter is white so its edges stay sharp.
    const int cell = n + 4, size = cell * 2;
    Image atlas(size, size);
    for (int i = 0; i < 4; ++i) {
        int ox = (i % 2) * cell, oy = (i / 2) * cell;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                // Clamping makes gutter pixels repeat the nearest edge pixel of the shape; only
                // the square, i = 0, has them copied.
                int sx = std::clamp(x - 2, 0, n - 1), sy = std::clamp(y - 2, 0, n - 1);
                bool inside = x >= 2 && y >= 2 && x < n + 2 && y < n + 2;
                uint8_t* d = atlas.pixels.data() + (static_cast<size_t>(oy + y) * size + ox + x) * 4;
                const uint8_t* p = shapes[i].at(sx, sy);
                if (inside || i == 0) std::memcpy(d, p, 4);
            }
        // Each shape also gets a texture of its own, so texture("Circle") gives just the circle
        // and not the whole atlas.
        auto own = makeAsset<Texture>(shapes[i]);
        own->setName(names[i]);
        textures_[names[i]] = own;
    }
    auto tex = makeAsset<Texture>(std::move(atlas));
    tex->setName("BuiltinShapes");
    textures_["BuiltinShapes"] = tex;
    for (int i = 0; i < 4; ++i) {
        int ox = (i % 2) * cell + 2, oyTop = (i / 2) * cell + 2;
        // Atlas rows count from the top but the sprite rectangle counts from the bottom. For the
        // square, 264 - 2 - 128 = 134; for the triangle in the lower row, 264 - 134 - 128 = 2.
        // With n pixels per unit, each shape is one unit wide.
        Rect r{static_cast<float>(ox), static_cast<float>(size - oyTop - n), static_cast<float>(n), static_cast<float>(n)};
        auto sp = makeAsset<Sprite>(tex, r, Vec2{0.5f, 0.5f}, static_cast<float>(n));
        sp->setName(names[i]);
        sprites_[names[i]] = sp;
    }
}

// Appends the file to `out`, pasting each included file in place of its #include line by calling
// itself. On failure `out` may hold part of the text, so callers must drop it.
bool Render::readShaderSource(const std::string& file, int depth, std::string& out) {
    // The top file has depth 0, so nine levels are accepted. This also ends files that include
    // each other in a circle.
    if (depth > 8) {
        log::error("Shader includes nest too deeply at \"" + file + "\"");
        return false;
    }
    fs::path dir = fs::path(options_.assetsDir) / "shaders";
    std::string text;
    // Included names are resolved from the shaders folder, not from the folder of the including
    // file.
    if (!readText(dir / file, text)) return false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        size_t p = line.find_first_not_of(" \t");
        if (p != std::string::npos && line.compare(p, 8, "#include") == 0) {
            size_t a = line.find('"', p), b = line.rfind('"');
            // A line with no quotes, or only one, gives an empty name, which safeName then
            // refuses.
            std::string inc = a != std::string::npos && b > a ? line.substr(a + 1, b - a - 1) : "";
            std::string body;
            if (!safeName(inc) || !readShaderSource(inc, depth + 1, body)) {
                log::error("Shader \"" + file + "\" includes \"" + printable(inc) + "\", which cannot be read");
                return false;
            }
            // The added newline keeps the last included line from running into the line that
            // follows.
            out += body + "\n";
            continue;
        }
        out += line + "\n";
    }
    return true;
}

void Render::loadShaders() {
    fs::path dir = fs::path(options_.assetsDir) / "shaders";
    std::error_code ec;
    // The error_code form reports a failed check as false instead of throwing.
    if (!fs::is_directory(dir, ec)) {
        log::error("No shader folder at \"" + dir.string() + "\"");
        return;
    }
    for (auto& e : fs::directory_iterator(dir, ec)) {
        // Files with other extensions are not compiled on their own but can still be included.
        if (!e.is_regular_file() || e.path().extension() != ".glsl") continue;
        std::string name = e.path().stem().string();
        std::string src;
        if (!readShaderSource(e.path().filename().string(), 0, src)) continue;
        // A shader that fails to build is stored as well, so shader() returns it and does not
        // report it as missing.
        shaders_[name] = Shader::compile(name, src);
        // A shader that does not build draws nothing: say so once, with the compiler's words.
        if (const Shader* sh = shaders_[name].get(); sh && !sh->isSupported())
            log::error("Shader \"" + name + "\" does not build: " + sh->log());
    }
}

ShaderRef Render::shader(const std::string& name) {
    auto it = shaders_.find(name);
    if (it != shaders_.end()) return it->second;
    // The "shader:" prefix keeps kinds apart in the shared map, so a texture and a shader of the
    // same name are each reported once.
    if (!missing_["shader:" + name]) {
        missing_["shader:" + name] = true;
        log::error("No shader \"" + printable(name) + "\" in assets/shaders");
    }
    return {};
}

// Failures are not cached: a later call tries the file again, though an unreadable picture is
// logged only the first time.
TextureRef Render::texture(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end() && it->second) return it->second;
    if (!safeName(name)) {
        log::error("Bad texture name \"" + printable(name) + "\"");
        return {};
    }
    fs::path p = fs::path(options_.assetsDir) / "sprites" / (name + ".png");
    Image img;
    std::string why;
    if (!Image::load(p.string(), img, why)) {
        if (!missing_["texture:" + name]) {
            missing_["texture:" + name] = true;
            log::error("Cannot read the picture \"" + p.string() + "\": " + why);
        }
        return {};
    }
    auto tex = makeAsset<Texture>(std::move(img));
    tex->setName(name);
    textures_[name] = tex;
    return tex;
}

SpriteRef Render::sprite(const std::string& name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end() && it->second) return it->second;
    // This must come before the settings path is used, since texture() is what checks the name.
    TextureRef tex = texture(name);
    if (!tex) return {};
    float ppu = 100.0f;
    Vec2 pivot{0.5f, 0.5f};
    fs::path meta = fs::path(options_.assetsDir) / "sprites" / (name + ".json");
    std::string text;
    if (readText(meta, text)) {
        // With exceptions off, malformed text comes back as a discarded value, which the next test
        // catches.
        Json j = Json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            log::error("Sprite settings \"" + meta.string() + "\" are not a JSON object; using the defaults");
        } else {
            if (j.contains("pixelsPerUnit")) {
                double d;
                // A wrong value leaves the default in place and the sprite is still made. At 100,
                // a picture 200 pixels wide covers 2 units.
                if (readNumber(j["pixelsPerUnit"], d) && d > 0) ppu = static_cast<float>(d);
                else log::error("Sprite settings \"" + meta.string() + "\": pixelsPerUnit must be a positive number");
            }
            if (j.contains("pivot")) {
                const Json& pv = j["pivot"];
                double x, y;
                if (pv.is_array() && pv.size() == 2 && readNumber(pv[0], x) && readNumber(pv[1], y))
                    pivot = {static_cast<float>(x), static_cast<float>(y)};
                else log::error("Sprite settings \"" + meta.string() + "\": pivot must be [x, y]");
            }
        }
    }
    auto sp = makeAsset<Sprite>(tex, Rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())},
                                pivot, ppu);
    sp->setName(name);
    sprites_[name] = sp;
    return sp;
}

MaterialRef Render::material(const std::string& name) {
    auto it = materials_.find(name);
    if (it != materials_.end() && it->second) return it->second;
    fs::path p = fs::path(options_.assetsDir) / "materials" / (name + ".json");
    std::string text;
    // The name is checked first, so a refused name never reaches the disk.
    if (!safeName(name) || !readText(p, text)) {
        if (!missing_["material:" + name]) {
            missing_["material:" + name] = true;
            log::error("No material \"" + printable(name) + "\" in assets/materials");
        }
        return {};
    }
    Json j = Json::parse(text, nullptr, false);
    std::string where = "materials/" + name + ".json";
    // The order matters: the key may be looked up only once the value is known to be an object.
    if (j.is_discarded() || !j.is_object() || !j.contains("shader") || !j["shader"].is_string()) {
        log::error(where + " must be a JSON object with a \"shader\" name");
        return {};
    }
    MaterialRef m = Material::create(shader(j["shader"].get<std::string>()));
    m->setName(name);
    if (j.contains("blend")) {
        // A blend that is not a string becomes empty text, matches no mode and is logged, leaving
        // the material's blend as created.
        std::string b = j["blend"].is_string() ? j["blend"].get<std::string>() : "";
        if (b == "alpha") m->setBlend(BlendMode::Alpha);
        else if (b == "additive") m->setBlend(BlendMode::Additive);
        else if (b == "opaque") m->setBlend(BlendMode::Opaque);
        else if (b == "behind") m->setBlend(BlendMode::Behind);
        else log::error(where + ": unknown blend \"" + printable(b) + "\"");
    }
    // Reads n numbers, or n - 1 with the last taken as 1: the colour [1, 0, 0] becomes 1, 0, 0, 1.
    // After a false result `out` may be partly filled, so callers must not use it.
    auto numbers = [&](const Json& v, int n, float* out) {
        if (!v.is_array() || static_cast<int>(v.size()) < n - 1 || static_cast<int>(v.size()) > n) return false;
        out[n - 1] = 1.0f;
        for (size_t i = 0; i < v.size(); ++i) {
            double d;
            if (!readNumber(v[i], d)) return false;
            out[i] = static_cast<float>(d);
        }
        return true;
    };
    // Runs `fn` on each entry of an optional object; a bad entry is logged and skipped while the
    // others still apply.
    auto section = [&](const char* key, auto fn) {
        if (!j.contains(key)) return;
        if (!j[key].is_object()) {
            log::error(where + ": \"" + key + "\" must be an object");
            return;
        }
        for (auto& [k, v] : j[key].items())
            if (!fn(k, v)) log::error(where + ": bad value for " + key + " \"" + k + "\"");
    };
    section("colors", [&](const std::string& k, const Json& v) {
        float c[4];
        if (!numbers(v, 4, c)) return false;
        m->setColor(k, {c[0], c[1], c[2], c[3]});
        return true;
    });
    section("vectors", [&](const std::string& k, const Json& v) {
        float c[4];
        if (!numbers(v, 4, c)) return false;
        m->setVector(k, {c[0], c[1], c[2], c[3]});
        return true;
    });
    section("floats", [&](const std::string& k, const Json& v) {
        double d;
        if (!readNumber(v, d)) return false;
        m->setFloat(k, static_cast<float>(d));
        return true;
    });
    section("textures", [&](const std::string& k, const Json& v) {
        if (!v.is_string()) return false;
        // Goes through the shared texture cache, so materials and sprites naming the same picture
        // use one texture, and built-in shape names work here too.
        TextureRef t = texture(v.get<std::string>());
        if (!t) return false;
        m->setTexture(k, t);
        return true;
    });
    // Stored even when single entries were bad, so those errors are not logged again on later
    // requests.
    materials_[name] = m;
    return m;
}

MaterialRef Render::defaultSpriteMaterial() { return spriteMaterial_; }
MaterialRef Render::defaultMeshMaterial() { return meshMaterial_; }

}  // namespace eng
