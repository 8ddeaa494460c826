#include "game/presentation/camera/metaball_effect.h"

#include "engine/core/engine.h"
#include "engine/render/fields.h"
#include "engine/render/graphics.h"
#include "engine/render/render.h"

namespace game {

namespace {

bool supported(const eng::Material* m) { return m && m->shader() && m->shader()->isSupported(); }

bool isTenthLevelOfWorlds1To8(std::string_view scene) {
    // Matches "W1L10" to "W8L10" only; "W9L10" fails on the digit and "W3L7" on the length.
    return scene.size() == 5 && scene[0] == 'W' && scene[1] >= '1' && scene[1] <= '8' && scene.substr(2) == "L10";
}

}  // namespace

eng::MaterialRef MetaballEffect::material() {
    // A material whose shader went away with an earlier renderer counts as absent too.
    if (!m_Material || !m_Material->shader()) m_Material = eng::Material::create(blurShader);
    return m_Material;
}

std::array<eng::Vec2, 4> MetaballEffect::taps(float o) {
    return {eng::Vec2{-o, -o}, eng::Vec2{-o, o}, eng::Vec2{o, o}, eng::Vec2{o, -o}};
}

void MetaballEffect::FourTapCone(eng::RenderTexture& src, eng::RenderTexture& dst, int pass) {
    eng::Graphics* g = graphics();
    if (!g) return;
    // With blurSpread 1.2 the passes 0 to 3 use offsets 0.5, 1.7, 2.9 and 4.1, so each pass
    // reaches further than the last.
    float off = 0.5f + static_cast<float>(pass) * blurSpread;
    g->blitMultiTap(src, &dst, *material(), taps(off));
}

void MetaballEffect::DownSample4x(eng::RenderTexture& src, eng::RenderTexture& dst) {
    eng::Graphics* g = graphics();
    if (!g) return;
    g->blitMultiTap(src, &dst, *material(), taps(1.0f));
}

void MetaballEffect::onStart() {
    eng::Graphics* g = graphics();
    // An unset cut-out is no failure: the cat's colour set-up may hand it over later; until then
    // the picture passes through.
    if (!g || !g->imageEffectsSupported() || !blurShader || !supported(material().get()) ||
        (CutOutMaterial && !supported(CutOutMaterial.get()))) {
        setEnabled(false);
        return;
    }
    std::string_view scene = engine().activeSceneName();
    if (isTenthLevelOfWorlds1To8(scene)) {
        // This test comes before the height test, so these levels get the tight spread on tall
        // screens too, and iterations keeps its configured value.
        blurSpread = 0.45f;
    } else if (render()->height() >= 1000) {
        iterations = 4;
        blurSpread = 1.2f;
    } else {
        blurSpread = 1.0f;
    }
}

void MetaballEffect::onDisable() { resetClassWide(); }

void MetaballEffect::resetClassWide() {
    if (m_Material) m_Material->destroyNow();
    m_Material.reset();
}

float MetaballEffect::reach() const {
    // The shrink reads one texel of the full picture about each quarter-size texel (one texel of
    // the small picture with its bilinear footprint), each cone pass its offset and a texel more,
    // and the cut-out's bilinear read of the small picture one more.
    float r = 2.0f;
    for (int i = 0; i < iterations; ++i) r += 0.5f + static_cast<float>(i) * blurSpread + 1.0f;
    return r;
}

eng::Rect MetaballEffect::grown(eng::Rect content, int w, int h, float times) const {
    float rx = times * reach() / static_cast<float>(w), ry = times * reach() / static_cast<float>(h);
    return {content.x - rx, content.y - ry, content.width + 2 * rx, content.height + 2 * ry};
}

eng::Rect MetaballEffect::readArea(eng::Rect content) const {
    eng::Render* r = render();
    if (!r || content.width <= 0) return {0, 0, 0, 0};
    int w = r->width() / 4, h = r->height() / 4;
    if (w < 1 || h < 1) return {0, 0, 1, 1};
    // The shrink reads a texel of the full picture beyond the part it writes.
    eng::Rect a = grown(content, w, h, 2);
    float mx = 2.0f / static_cast<float>(r->width()), my = 2.0f / static_cast<float>(r->height());
    return {a.x - mx, a.y - my, a.width + 2 * mx, a.height + 2 * my};
}

void MetaballEffect::onRenderImage(eng::RenderTexture& source, eng::RenderTexture* destination) {
    eng::Graphics* g = graphics();
    eng::Render* r = render();
    if (!g || !r) return;
    if (!CutOutMaterial || !supported(CutOutMaterial.get()) || !blurShader) {
        g->blit(source, destination);
        return;
    }
    int w = source.width() / 4, h = source.height() / 4;
    if (w < 1 || h < 1) {
        g->blit(source, destination);
        return;
    }
    // Only the part of the picture around the bodies: beyond the blur's reach from them the
    // blurred picture is the clear background, which the cut-out leaves out. The passes work on
    // a margin of twice the reach, so what lies outside it in the borrowed pictures (last use's
    // leftovers) never spreads into the part the cut-out reads.
    eng::Rect content = g->contentArea();
    if (content.width <= 0 || content.height <= 0) return;
    eng::Rect work = grown(content, w, h, 2), blob = grown(content, w, h, 1);
    eng::RenderTexturePool& pool = r->pool();
    eng::RenderTexture* b = pool.acquire(w, h);
    g->limitTo(&work);
    DownSample4x(source, *b);
    for (int i = 0; i < iterations; ++i) {
        eng::RenderTexture* b2 = pool.acquire(w, h);
        FourTapCone(*b, *b2, i);
        pool.release(b);
        b = b2;
    }
    // The blurred picture has no background of its own: only the cut-out reaches the output,
    // over what is there already.
    g->setRenderTarget(destination);
    g->limitTo(&blob);
    g->drawFullScreen(b, *CutOutMaterial);
    g->limitTo(nullptr);
    pool.release(b);
}

void MetaballEffect::describe(eng::TypeBuilder<MetaballEffect>& t) {
    t.field("iterations", &MetaballEffect::iterations);
    t.field("blurSpread", &MetaballEffect::blurSpread);
    t.field("blurShader", &MetaballEffect::blurShader);
    t.field("CutOutMaterial", &MetaballEffect::CutOutMaterial);
}

}  // namespace game
