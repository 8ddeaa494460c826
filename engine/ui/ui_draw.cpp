/*
 * Bridges laid-out canvases to the renderer, or replaces each function by a stub when
 * ENGINE_UI_WITH_RENDER is not defined. The caller connects its two overlay passes once, then
 * draws from inside them with the screen canvas it is handed. That canvas travels as void*, which
 * keeps renderer types out of the interface, and must be the same ScreenCanvas pointer when it
 * comes back.
 */
#include "engine/ui/ui_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

#ifdef ENGINE_UI_WITH_RENDER
#include "engine/render/render.h"
#endif

namespace eng::ui {

#ifdef ENGINE_UI_WITH_RENDER

namespace {

Render* readyRender(Engine& e) {
    Render* r = e.module<Render>();
    return r && r->ready() ? r : nullptr;
}

// Converts by number, so both enums must list their alignments in the same order.
TextAlign toAlign(TextAnchor a) { return static_cast<TextAlign>(static_cast<int>(a)); }

// "hero.png" becomes "hero"; a bare ".png" and an upper-case ending are left as they are.
std::string spriteName(const std::string& s) {
    if (s.size() > 4 && s.compare(s.size() - 4, 4, ".png") == 0) return s.substr(0, s.size() - 4);
    return s;
}

}  // namespace

bool rendererScreenSize(Engine& engine, Vec2& out) {
    Render* r = readyRender(engine);
    if (!r || r->width() <= 0 || r->height() <= 0) return false;
    out = {static_cast<float>(r->width()), static_cast<float>(r->height())};
    return true;
}

bool rendererDraws(Engine& engine) {
    Render* r = readyRender(engine);
    return r && r->drawing();
}

bool connectToRenderer(Engine& engine, std::vector<int>& ids, std::function<void(void*)> canvasPass,
                       std::function<void(void*)> immediatePass) {
    // Nothing is added to ids on failure, so the caller can simply try again later.
    Render* r = readyRender(engine);
    if (!r) return false;
    ids.push_back(r->addOverlay(OverlayPhase::Canvas, 0, [fn = std::move(canvasPass)](ScreenCanvas& sc) { fn(&sc); }));
    ids.push_back(r->addOverlay(OverlayPhase::Immediate, 0, [fn = std::move(immediatePass)](ScreenCanvas& sc) { fn(&sc); }));
    return true;
}

void disconnectRenderer(Engine& engine, std::vector<int>& ids) {
    // Asks for the module rather than readyRender(), so the overlays are removed even when the
    // renderer is not ready.
    if (Render* r = engine.module<Render>())
        for (int id : ids) r->removeOverlay(id);
    ids.clear();
}

void flushScreenCanvas(void* sc) {
    if (sc) static_cast<ScreenCanvas*>(sc)->flush();
}

void drawCanvasLayout(Engine& engine, const CanvasLayout& layout, void* screenCanvas,
                      std::unordered_set<std::string>& missingSprites) {
    Render* render = readyRender(engine);
    if (!render || !screenCanvas || !layout.canvas || !layout.canvas->object().activeInHierarchy()) return;
    ScreenCanvas& sc = *static_cast<ScreenCanvas*>(screenCanvas);
    float scale = layout.canvas->scaleFactor();
    for (const PlacedGraphic& p : layout.graphics) {
        Graphic* g = p.graphic;
        // The layout may be older than a change to the graphic. This and the empty-clip test leave
        // before pushClip(), which keeps each push paired with the popClip() at the end.
        if (!g->isActiveAndEnabled()) continue;
        if (p.clipped) {
            if (p.clip.width <= 0 || p.clip.height <= 0) continue;
            sc.pushClip({p.clip.x * scale, p.clip.y * scale, p.clip.width * scale, p.clip.height * scale});
        }
        Color color = multiply(g->color, p.tint);
        auto corners = p.corners();
        // Layout is in canvas units and drawing in pixels: at scale 2 the corner (10, 5) becomes
        // (20, 10).
        for (Vec2& c : corners) c = c * scale;
        if (auto* img = dynamic_cast<Image*>(g)) {
            Texture* tex = nullptr;
            Rect uv{0, 0, 1, 1};
            // With no sprite, or one known to be missing, tex stays null and the quad is drawn in
            // plain colour.
            if (!img->sprite.empty() && !missingSprites.count(img->sprite)) {
                if (SpriteRef s = render->sprite(spriteName(img->sprite))) {
                    tex = s->texture().get();
                    uv = s->uv();
                } else {
                    missingSprites.insert(img->sprite);  // drawn as a plain rectangle
                }
            }
            sc.drawQuad(corners, tex, uv, color);
        } else if (auto* txt = dynamic_cast<Text*>(g)) {
            if (!txt->text.empty()) {
                // Text is given an upright box around the four corners, so a 100 by 20 graphic
                // turned by 90 degrees offers it a box 20 wide and 100 high.
                Vec2 lo = corners[0], hi = corners[0];
                for (Vec2 c : corners) {
                    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
                    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
                }
                TextStyle style;
                if (!txt->font.empty()) style.font = txt->font;
                // Size 12 at scale 1.5 gives 18. The outer limit matters for small scales: size 1
                // at 0.25 rounds to 0 and is raised to 1.
                style.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(std::clamp(txt->fontSize, 1, 1000)) * scale)));
                style.color = color;
                style.align = toAlign(txt->alignment);
                style.wrap = txt->wrap;
                sc.drawText({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, txt->text, style);
            }
        }
        if (p.clipped) sc.popClip();
    }
}

#else

bool rendererScreenSize(Engine&, Vec2&) { return false; }
bool rendererDraws(Engine&) { return false; }
// Returning false keeps the caller unconnected.
bool connectToRenderer(Engine&, std::vector<int>&, std::function<void(void*)>, std::function<void(void*)>) { return false; }
void disconnectRenderer(Engine&, std::vector<int>& ids) { ids.clear(); }
void flushScreenCanvas(void*) {}
void drawCanvasLayout(Engine&, const CanvasLayout&, void*, std::unordered_set<std::string>&) {}

#endif

}  // namespace eng::ui
