// Text drawn with TrueType fonts (assets/fonts/NAME.ttf, else the DejaVu fonts of the system).
// Each distinct string, font, size, style and wrapping width is rasterised once and cached; the
// colour is applied when drawn, so recolouring costs nothing.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace eng {

enum class TextAlign {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldItalic };

struct TextStyle {
    std::string font = "DejaVuSans";
    int size = 24;                   // pixels (point size of the font at 72 dpi)
    FontStyle style = FontStyle::Normal;
    Color color = Color::white();
    TextAlign align = TextAlign::UpperLeft;
    bool wrap = true;                // break lines at the rectangle's width
};

// A rasterised text: white glyphs with coverage in alpha, tinted when drawn.
struct TextImage {
    TextureRef texture;
    int width = 0;   // pixels
    int height = 0;
};

class Fonts {
public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    void setAssetsDir(std::string dir) { assetsDir_ = std::move(dir); }
    // True when the font can be opened.
    bool available(const std::string& font);
    // Rasterises (or finds in the cache) `text`; wrapWidth 0 breaks only at newlines.
    // Null for an empty text, an unusable font (logged once per font) or a text that cannot be
    // drawn (too large: logged once, and not tried again while it is remembered).
    // Only the first kMaxTextBytes of a longer text are laid out (cut at a character's start,
    // with one log line), so that the work stays bounded whatever a scene or a server sends.
    static constexpr size_t kMaxTextBytes = 8192;
    const TextImage* layout(std::string_view text, const TextStyle& style, int wrapWidth = 0);
    Vec2 measure(std::string_view text, const TextStyle& style, int wrapWidth = 0);
    int lineHeight(const TextStyle& style);
    size_t cachedCount() const { return cache_.size(); }
    // Bytes of text handed to the font library so far: the work of laying texts out.
    size_t laidOutBytes() const { return laidOutBytes_; }
    void clear();

private:
    struct Opened;
    Opened* open(const std::string& font, int size, FontStyle style);
    std::string assetsDir_;
    std::unordered_map<std::string, std::unique_ptr<Opened>> fonts_;
    std::unordered_map<std::string, bool> failed_;
    std::unordered_set<std::string> undrawable_;  // keys of texts that could not be drawn
    // Least recently used first.
    std::list<std::pair<std::string, TextImage>> lru_;
    std::unordered_map<std::string, std::list<std::pair<std::string, TextImage>>::iterator> cache_;
    bool ttfStarted_ = false;
    size_t laidOutBytes_ = 0;
};

// Text in the world: a rectangle of `width` x `height` units centred on the object, drawn in
// the sorting queue. Texts and titles of the UI use Fonts through the screen canvas instead.
class TextRenderer : public Renderer {
public:
    std::string text;
    TextStyle style;
    float width = 4.0f;
    float height = 1.0f;
    float pixelsPerUnit = 48.0f;  // text pixels per world unit

    Bounds bounds() const override;
    void collect(DrawList& list, const Camera& cam) override;
    static void describe(TypeBuilder<TextRenderer>& t);
};

// Where a text image of size (w, h) lands inside `rect` (pixels or units, y up) for `align`.
Rect alignInRect(Rect rect, float w, float h, TextAlign align);

}  // namespace eng
