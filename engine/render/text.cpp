/*
 * Rasterises strings into cached textures with SDL_ttf and draws them as quads in the world.
 * Fonts::layout is the centre: it looks for its key in the cache, then among the texts known to
 * fail, and only then opens the font and renders. Both measure and TextRenderer::collect go
 * through it, so measuring a text also prepares its picture. Glyphs are rendered white, and colour
 * enters only with the quad. The font library starts when a font is first opened, and its users
 * are counted across all Fonts objects.
 */
#include "engine/render/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

int g_ttfUsers = 0;
const size_t kCacheCapacity = 1024;
const int kMaxTextPixels = 8192;

std::string fontPath(const std::string& assetsDir, const std::string& font) {
    std::string file = font;
    // The test is case-sensitive: "Title" becomes "Title.ttf", and "Title.TTF" becomes
    // "Title.TTF.ttf".
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".ttf") != 0) file += ".ttf";
    std::error_code ec;
    fs::path own = fs::path(assetsDir) / "fonts" / file;
    if (fs::is_regular_file(own, ec)) return own.string();
    fs::path system = fs::path("/usr/share/fonts/truetype/dejavu") / file;
    if (fs::is_regular_file(system, ec)) return system.string();
    return {};
}

// Font names can come from scene data, so separators and ".." are refused to keep the lookup
// inside the two font directories.
bool safeFontName(const std::string& n) {
    return !n.empty() && n.size() < 200 && n.find("..") == std::string::npos && n.find('/') == std::string::npos &&
           n.find('\\') == std::string::npos;
}

}  // namespace

struct Fonts::Opened {
    TTF_Font* font = nullptr;
    ~Opened() {
        if (font) TTF_CloseFont(font);
    }
};

Fonts::Fonts() = default;

Fonts::~Fonts() {
    clear();
    // Open fonts must be closed while the library still runs, hence before TTF_Quit, which only
    // the last Fonts object that started it calls.
    fonts_.clear();
    if (ttfStarted_ && --g_ttfUsers == 0) TTF_Quit();
}

// Invalidates every TextImage pointer returned by layout. Open fonts and the record of failed ones
// are kept.
void Fonts::clear() {
    cache_.clear();
    lru_.clear();
    undrawable_.clear();
}

Fonts::Opened* Fonts::open(const std::string& font, int size, FontStyle style) {
    // Clamped before the key is built, so sizes 600 and 500 share one open font.
    size = std::clamp(size, 1, 500);
    std::string key = font + "|" + std::to_string(size) + "|" + std::to_string(static_cast<int>(style));
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    // Failures are recorded by name alone: one failure blocks every size and style not yet open,
    // which keeps the log to one line per font. Those opened earlier are found above and go on
    // working.
    if (failed_.count(font)) return nullptr;
    if (!ttfStarted_) {
        if (g_ttfUsers == 0 && TTF_Init() != 0) {
            log::error(std::string("Cannot start the font library: ") + TTF_GetError());
            failed_[font] = true;
            return nullptr;
        }
        // Counted once per Fonts object, not per font, to pair with the single decrement in the
        // destructor.
        ++g_ttfUsers;
        ttfStarted_ = true;
    }
    std::string path = safeFontName(font) ? fontPath(assetsDir_, font) : "";
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
    if (!f) {
        log::error("Cannot open the font \"" + printable(font) + "\"" + (path.empty() ? " (no such file)" : ""));
        failed_[font] = true;
        return nullptr;
    }
    int s = TTF_STYLE_NORMAL;
    if (style == FontStyle::Bold || style == FontStyle::BoldItalic) s |= TTF_STYLE_BOLD;
    if (style == FontStyle::Italic || style == FontStyle::BoldItalic) s |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(f, s);
    auto o = std::make_unique<Opened>();
    o->font = f;
    Opened* raw = o.get();
    fonts_[key] = std::move(o);
    return raw;
}

// The probe leaves the font open at size 16, or records and logs the failure, just as drawing
// would.
bool Fonts::available(const std::string& font) { return open(font, 16, FontStyle::Normal) != nullptr; }

int Fonts::lineHeight(const TextStyle& style) {
    Opened* o = open(style.font, style.size, style.style);
    return o ? TTF_FontLineSkip(o->font) : 0;
}

const TextImage* Fonts::layout(std::string_view text, const TextStyle& style, int wrapWidth) {
    if (text.empty()) return nullptr;
    wrapWidth = std::clamp(wrapWidth, 0, kMaxTextPixels);
    // Only the column matters to the rasteriser: LowerCenter is 7, and 7 % 3 gives 1, centre. The
    // row is applied later by alignInRect.
    int h = static_cast<int>(style.align) % 3;  // 0 left, 1 centre, 2 right
    // Only the bounded part is drawn, so only it is looked up and kept: a frame's work for a text
    // does not grow with the text.
    std::string_view drawn = text;
    if (drawn.size() > kMaxTextBytes) {
        // UTF-8 continuation bytes look like 10xxxxxx. If a three-byte character fills bytes 8190
        // to 8192, the cut steps back from 8192 to 8190 and leaves the whole character out.
        size_t cut = kMaxTextBytes;
        while (cut > 0 && (static_cast<unsigned char>(drawn[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
        drawn = drawn.substr(0, cut);
    }
    // Everything that changes the pixels must be in the key. Colour and vertical alignment are
    // left out because they are applied when drawing.
    std::string key = style.font + "|" + std::to_string(style.size) + "|" + std::to_string(static_cast<int>(style.style)) +
                      "|" + std::to_string(h) + "|" + std::to_string(wrapWidth) + "|" + std::string(drawn);
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        // Marks the entry as most recently used. Splicing moves the node without invalidating the
        // iterator held in cache_.
        lru_.splice(lru_.end(), lru_, it->second);
        return &it->second->second;
    }
    if (undrawable_.count(key)) return nullptr;
    Opened* o = open(style.font, style.size, style.style);
    // Not added to undrawable_, since open already remembers fonts that failed.
    if (!o) return nullptr;
    auto undrawable = [&] {
        // The whole set is dropped when full, so a forgotten text may be tried and logged once
        // more.
        if (undrawable_.size() >= kCacheCapacity) undrawable_.clear();
        undrawable_.insert(key);
        return nullptr;
    };
    // The alignment is state of the font object, which texts of every alignment share, so it is
    // set before each rendering.
    TTF_SetFontWrappedAlign(o->font, h == 0 ? TTF_WRAPPED_ALIGN_LEFT : h == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                                              : TTF_WRAPPED_ALIGN_RIGHT);
    if (drawn.size() < text.size())
        log::warning("The text \"" + printable(text, 60) + "\" holds " + std::to_string(text.size()) +
                     " bytes; only its first " + std::to_string(drawn.size()) + " are laid out");
    // A string_view need not end in a zero byte, which the C call below requires.
    std::string s(drawn);
    laidOutBytes_ += s.size();
    SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(o->font, s.c_str(), SDL_Color{255, 255, 255, 255},
                                                       static_cast<Uint32>(wrapWidth));
    if (!surf) {
        log::error("Cannot draw the text \"" + printable(text, 60) + "\": " + TTF_GetError());
        return undrawable();
    }
    TextImage out;
    if (surf->w > kMaxTextPixels || surf->h > kMaxTextPixels) {
        log::error("The text \"" + printable(text, 60) + "\" is too large to draw");
        SDL_FreeSurface(surf);
        return undrawable();
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
    SDL_FreeSurface(surf);
    // This failure is not remembered, so the next call renders the text again.
    if (!rgba) return nullptr;
    Image img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than width * 4, while Image rows
    // are tightly packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(img.pixels.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    out.width = img.width;
    out.height = img.height;
    out.texture = makeAsset<Texture>(std::move(img));
    lru_.emplace_back(key, std::move(out));
    cache_[key] = std::prev(lru_.end());
    // The new entry is at the back and eviction takes the front, so the returned pointer is valid
    // here. It lasts until that entry is evicted or clear is called, so callers should use it at
    // once and not store it.
    while (lru_.size() > kCacheCapacity) {
        cache_.erase(lru_.front().first);
        lru_.pop_front();
    }
    return &lru_.back().second;
}

Vec2 Fonts::measure(std::string_view text, const TextStyle& style, int wrapWidth) {
    const TextImage* t = layout(text, style, wrapWidth);
    return t ? Vec2{static_cast<float>(t->width), static_cast<float>(t->height)} : Vec2{};
}

Rect alignInRect(Rect r, float w, float h, TextAlign align) {
    // TextAlign runs row by row, three to a row, with y upwards. In a 4 x 1 rectangle at (-2,
    // -0.5), a 1 x 0.5 image set UpperRight (2) has column 2 and row 0, and lands at (1, 0). An
    // image larger than the rectangle sticks out on the side away from its alignment, or on both
    // sides when centred.
    int col = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.xMax() - w;
    float y = row == 0 ? r.yMax() - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    return {x, y, w, h};
}

// ---------------------------------------------------------------- world text

Bounds TextRenderer::bounds() const {
    // The box encloses the transformed rectangle, not the laid-out text, so no font work is needed
    // here.
    Mat4 m = transform().localToWorld();
    Vec3 lo{-width * 0.5f, -height * 0.5f, 0}, hi{width * 0.5f, height * 0.5f, 0};
    Vec3 first = m.transformPoint(lo), wlo = first, whi = first;
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks the x side and bit 1 the y side, so 0 to 3 visit all four corners.
        // Taking minimum and maximum keeps the box right under rotation and mirroring.
        Vec3 p = m.transformPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, 0});
        wlo = {std::min(wlo.x, p.x), std::min(wlo.y, p.y), std::min(wlo.z, p.z)};
        whi = {std::max(whi.x, p.x), std::max(whi.y, p.y), std::max(whi.z, p.z)};
    }
    return Bounds::fromMinMax(wlo, whi);
}

void TextRenderer::collect(DrawList& list, const Camera& cam) {
    Render* r = render();
    MaterialRef mat = sharedMaterial();
    if (!r || !mat || text.empty() || pixelsPerUnit <= 0) return;
    // Width 4 at 48 pixels per unit wraps at 192 pixels. The floor of 1 matters because 0 would
    // mean no wrapping at all.
    int wrap = style.wrap ? std::max(1, static_cast<int>(width * pixelsPerUnit)) : 0;
    const TextImage* img = r->fonts().layout(text, style, wrap);
    if (!img || !img->texture) return;
    Rect at = alignInRect({-width * 0.5f, -height * 0.5f, width, height}, img->width / pixelsPerUnit,
                          img->height / pixelsPerUnit, style.align);
    Mat4 m = transform().localToWorld();
    std::array<Vec3, 4> c = {m.transformPoint({at.x, at.y, 0}), m.transformPoint({at.xMax(), at.y, 0}),
                             m.transformPoint({at.xMax(), at.yMax(), 0}), m.transformPoint({at.x, at.yMax(), 0})};
    // Corners 0 and 2 are opposite, so their mean is the quad's centre, and that sets the sorting
    // depth.
    list.begin(*this, cam.depthOf((c[0] + c[2]) * 0.5f), mat.get(), img->texture.get());
    list.quad(c, {0, 0, 1, 1}, style.color.toRGBA8());
}

void TextRenderer::describe(TypeBuilder<TextRenderer>& t) {
    describeRenderer(t);
    t.field("text", &TextRenderer::text);
    t.field("width", &TextRenderer::width);
    t.field("height", &TextRenderer::height);
    t.field("pixelsPerUnit", &TextRenderer::pixelsPerUnit);
    using Fn = std::function<bool(TextRenderer&, const Json&, LoadContext&)>;
    t.field("font", Fn([](TextRenderer& r, const Json& j, LoadContext&) {
                if (!j.is_string()) return false;
                r.style.font = j.get<std::string>();
                return true;
            }));
    t.field("fontSize", Fn([](TextRenderer& r, const Json& j, LoadContext& ctx) {
                return FieldCodec<int>::load(r.style.size, j, ctx) && r.style.size > 0;
            }));
    t.field("color", Fn([](TextRenderer& r, const Json& j, LoadContext& ctx) {
                return FieldCodec<Color>::load(r.style.color, j, ctx);
            }));
    t.field("wrap", Fn([](TextRenderer& r, const Json& j, LoadContext& ctx) {
                return FieldCodec<bool>::load(r.style.wrap, j, ctx);
            }));
    t.field("fontStyle", Fn([](TextRenderer& r, const Json& j, LoadContext&) {
                int v = 0;
                // The names must stay in FontStyle's order, since the result is cast straight to
                // the enum.
                if (!loadEnumByName(v, j, {"Normal", "Bold", "Italic", "BoldItalic"})) return false;
                r.style.style = static_cast<FontStyle>(v);
                return true;
            }));
    t.field("alignment", Fn([](TextRenderer& r, const Json& j, LoadContext&) {
                int v = 0;
                // Same order as TextAlign; the column and row arithmetic in layout and alignInRect
                // depends on it too.
                if (!loadEnumByName(v, j, {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                           "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"}))
                    return false;
                r.style.align = static_cast<TextAlign>(v);
                return true;
            }));
}

}  // namespace eng
